#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace evm
{

// One 256-bit big-endian EVM word.
using Word = std::array<std::uint8_t, 32>;

// A signed integer of any size (GMP) for token amounts, nonces and contract arguments. Texts are checked by our
// own syntax before GMP sees them: blanks around, an optional sign, then one or more decimal digits, nothing else.
class BigInt
{
public:
    // Longest decimal text Parse reads (a few times the 78 digits of 2^256), so outside text never grows a number
    // without bound.
    static constexpr std::size_t MaxDigits = 400;

    BigInt() = default;
    explicit BigInt(std::int64_t value);

    static std::optional<BigInt> Parse(std::string_view text);
    // The unsigned big-endian number of the bytes (empty: 0).
    static BigInt FromBytes(std::span<const std::uint8_t> bytes);
    // 2 to the power.
    static BigInt Pow2(unsigned exponent);

    // -1, 0 or 1.
    int Sign() const;
    BigInt Abs() const;
    // Decimal text, "-" before a negative number.
    std::string ToString() const;
    // Bits of the absolute value (0 for 0).
    std::size_t BitLength() const;
    // The number as one word; none outside [0, 2^256).
    std::optional<Word> ToWord() const;
    // The number in two's complement as one word; none outside [-2^255, 2^255).
    std::optional<Word> ToSignedWord() const;
    // The value when it fits in int64.
    std::optional<std::int64_t> ToInt64() const;
    // Big-endian bytes of a non-negative number, no leading zero bytes (0: none).
    std::string ToMinimalBytes() const;

    BigInt operator+(const BigInt& other) const;
    BigInt operator-(const BigInt& other) const;
    BigInt operator*(const BigInt& other) const;

    friend bool operator==(const BigInt& a, const BigInt& b) { return cmp(a.m_value, b.m_value) == 0; }
    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b)
    {
        const int c = cmp(a.m_value, b.m_value);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    explicit BigInt(mpz_class value) : m_value(std::move(value)) {}

    mpz_class m_value;
};

} // namespace evm
