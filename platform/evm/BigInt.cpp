/*
 * Carries integers of any size between decimal text, big-endian bytes, int64 and 256-bit words,
 * with GMP doing the arithmetic. Conversions to a fixed size check the range first and return none
 * instead of cutting bits off. GMP's byte import and export handle magnitudes only, so each
 * conversion that accepts negative numbers deals with the sign in a step of its own.
 */
#include "platform/evm/BigInt.hpp"

#include "platform/engine/Text.hpp"

namespace evm
{

BigInt::BigInt(std::int64_t value)
{
    // GMP's long constructor covers int64 on LP64; go through the magnitude so INT64_MIN is exact too.
    const std::uint64_t magnitude =
        value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Imports one 8-byte word in the host's byte order; the result is never negative, so the sign
    // is put back afterwards.
    mpz_import(m_value.get_mpz_t(), 1, 1, sizeof magnitude, 0, 0, &magnitude);
    if (value < 0)
    {
        m_value = -m_value;
    }
}

std::optional<BigInt> BigInt::Parse(std::string_view text)
{
    std::string_view body = engine::Trim(text);
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
    {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // A lone sign leaves an empty body and is refused here. The limit counts leading zeros but not
    // the sign.
    if (body.empty() || body.size() > MaxDigits)
    {
        return std::nullopt;
    }
    // GMP's own parser skips white space between digits, so without this loop "1 2" would be read
    // as 12.
    for (const char c : body)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
    }
    mpz_class value;
    if (value.set_str(std::string(body), 10) != 0)
    {
        return std::nullopt;
    }
    if (negative)
    {
        value = -value;
    }
    return BigInt(std::move(value));
}

BigInt BigInt::FromBytes(std::span<const std::uint8_t> bytes)
{
    mpz_class value;
    if (!bytes.empty())
    {
        mpz_import(value.get_mpz_t(), bytes.size(), 1, 1, 0, 0, bytes.data());
    }
    return BigInt(std::move(value));
}

BigInt BigInt::Pow2(unsigned exponent)
{
    mpz_class value;
    // Setting one bit of zero gives the power: exponent 8 gives 256.
    mpz_setbit(value.get_mpz_t(), exponent);
    return BigInt(std::move(value));
}

int BigInt::Sign() const
{
    return sgn(m_value);
}

BigInt BigInt::Abs() const
{
    return BigInt(mpz_class(abs(m_value)));
}

std::string BigInt::ToString() const
{
    return m_value.get_str(10);
}

std::size_t BigInt::BitLength() const
{
    // mpz_sizeinbase reports 1 for zero, hence the separate case.
    return Sign() == 0 ? 0 : mpz_sizeinbase(m_value.get_mpz_t(), 2);
}

std::string BigInt::ToMinimalBytes() const
{
    if (Sign() <= 0)
    {
        return {};
    }
    // Rounds bits up to whole bytes: 256 has 9 bits, and (9 + 7) / 8 gives 2 bytes, 01 00.
    std::string bytes((BitLength() + 7) / 8, '\0');
    std::size_t written = 0;
    mpz_export(bytes.data(), &written, 1, 1, 0, 0, m_value.get_mpz_t());
    bytes.resize(written);
    return bytes;
}

std::optional<Word> BigInt::ToWord() const
{
    if (Sign() < 0 || BitLength() > 256)
    {
        return std::nullopt;
    }
    Word word{};
    if (Sign() > 0)
    {
        const std::size_t bytes = (BitLength() + 7) / 8;
        std::size_t written = 0;
        // The export writes no leading zeros, so it must start where the number ends flush with
        // the word: 256 takes 2 bytes and goes to indexes 30 and 31, the rest staying zero.
        mpz_export(word.data() + (word.size() - bytes), &written, 1, 1, 0, 0, m_value.get_mpz_t());
    }
    return word;
}

std::optional<Word> BigInt::ToSignedWord() const
{
    const BigInt half = Pow2(255);
    if (*this >= half || *this < BigInt() - half)
    {
        return std::nullopt;
    }
    // Adding 2^256 gives the two's complement form: -1 becomes 2^256 - 1, a word of 32 bytes 0xFF.
    return Sign() >= 0 ? ToWord() : (*this + Pow2(256)).ToWord();
}

std::optional<std::int64_t> BigInt::ToInt64() const
{
    // Bounds the magnitude to 2^63, at most 8 bytes, so the shifts below lose no bits.
    if (*this < BigInt(INT64_MIN) || *this > BigInt(INT64_MAX))
    {
        return std::nullopt;
    }
    const BigInt magnitude = Abs();
    const std::string bytes = magnitude.ToMinimalBytes();
    std::uint64_t value = 0;
    for (const char b : bytes)
    {
        value = (value << 8) | static_cast<std::uint8_t>(b);
    }
    // Negating as unsigned avoids signed overflow for INT64_MIN, whose magnitude 2^63 does not fit
    // in int64.
    return static_cast<std::int64_t>(Sign() < 0 ? std::uint64_t{0} - value : value);
}

BigInt BigInt::operator+(const BigInt& other) const
{
    return BigInt(mpz_class(m_value + other.m_value));
}

BigInt BigInt::operator-(const BigInt& other) const
{
    return BigInt(mpz_class(m_value - other.m_value));
}

BigInt BigInt::operator*(const BigInt& other) const
{
    return BigInt(mpz_class(m_value * other.m_value));
}

} // namespace evm
