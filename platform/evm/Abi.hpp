#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace evm
{

// One input of a contract function: its name and its type as the ABI text writes it.
struct AbiParam
{
    std::string Name;
    std::string Type;
};

struct AbiFunction
{
    std::string Name;
    std::vector<AbiParam> Inputs;

    // "name(type,...)" with "uint"/"int" written as their 256-bit forms.
    std::string Signature() const;
    // The first 4 bytes of the Keccak-256 of the signature (kept from Abi::Parse when it made the function).
    std::array<std::uint8_t, 4> Selector() const;

    // Filled by Abi::Parse; a function built by hand computes its selector on each call.
    std::optional<std::array<std::uint8_t, 4>> ParsedSelector;
};

// Either the call data or the text of what was wrong.
struct AbiEncoding
{
    bool Ok = false;
    std::vector<std::uint8_t> Data;
    std::string Error;
};

// A contract's functions from its ABI JSON, and call data for them from argument texts: `address` "0x" and 40
// hexadecimal digits; `uint<N>`/`int<N>` decimal text within the type's range; `bool` "true"/"false";
// `bytes<N>` "0x" and 2N digits; `bytes` "0x" and an even number of digits; `string` the text itself. Any
// other type (arrays, tuples, fixed point) is refused by name.
class Abi
{
public:
    // The functions of the JSON text (an array of entries; entries of other kinds are skipped); Error when the
    // text is no such array or a function entry is malformed.
    static Abi Parse(std::string_view json);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    const std::vector<AbiFunction>& Functions() const { return m_functions; }

    // The first function with this name and this many inputs; null when there is none.
    const AbiFunction* Find(std::string_view name, std::size_t argumentCount) const;

    // Selector and arguments of the named function.
    AbiEncoding EncodeCall(std::string_view name, std::span<const std::string> arguments) const;
    static AbiEncoding EncodeCall(const AbiFunction& function, std::span<const std::string> arguments);

private:
    std::vector<AbiFunction> m_functions;
    std::string m_error;
};

} // namespace evm
