#include "platform/evm/Abi.hpp"

#include <charconv>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/Keccak256.hpp"

namespace evm
{
namespace
{

std::string_view Canonical(std::string_view type)
{
    if (type == "uint")
    {
        return "uint256";
    }
    if (type == "int")
    {
        return "int256";
    }
    return type;
}

// The N of "<prefix>N" when it is a decimal number in [low, high] and a multiple of `step`; none otherwise.
std::optional<unsigned> SizeSuffix(std::string_view type, std::string_view prefix, unsigned low, unsigned high,
                                   unsigned step)
{
    if (!type.starts_with(prefix) || type.size() == prefix.size() || type.size() > prefix.size() + 3)
    {
        return std::nullopt;
    }
    const std::string_view digits = type.substr(prefix.size());
    if (digits.front() == '0')
    {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high ||
        value % step != 0)
    {
        return std::nullopt;
    }
    return value;
}

void AppendWord(std::vector<std::uint8_t>& out, const Word& word)
{
    out.insert(out.end(), word.begin(), word.end());
}

Word LengthWord(std::size_t length)
{
    Word word{};
    for (std::size_t i = 0; i < sizeof length; ++i)
    {
        word[word.size() - 1 - i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return word;
}

// The padded bytes of a dynamic value: its length word, then the bytes right-padded to whole words.
void AppendDynamic(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    AppendWord(out, LengthWord(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
    out.resize(out.size() + (32 - bytes.size() % 32) % 32, 0);
}

struct Encoded
{
    bool Dynamic = false;
    // The head word of a static value, or the tail of a dynamic one.
    Word Head{};
    std::vector<std::uint8_t> Tail;
    std::string Error;
};

Encoded EncodeOne(const std::string& rawType, const std::string& value)
{
    Encoded out;
    const std::string_view type = Canonical(rawType);
    const auto fail = [&](std::string_view what)
    {
        out.Error = fmt::format("Bad {} argument: {}", type, what);
        return out;
    };
    if (type == "address")
    {
        const std::optional<Address> address = Address::Parse(value);
        if (!address)
        {
            return fail("not 0x and 40 hexadecimal digits");
        }
        std::copy(address->Bytes().begin(), address->Bytes().end(), out.Head.begin() + 12);
        return out;
    }
    if (type == "bool")
    {
        if (value != "true" && value != "false")
        {
            return fail("not true or false");
        }
        out.Head[31] = value == "true" ? 1 : 0;
        return out;
    }
    if (const auto bits = SizeSuffix(type, "uint", 8, 256, 8))
    {
        const std::optional<BigInt> number = BigInt::Parse(value);
        if (!number || number->Sign() < 0 || number->BitLength() > *bits)
        {
            return fail("not a decimal number in range");
        }
        out.Head = *number->ToWord();
        return out;
    }
    if (const auto bits = SizeSuffix(type, "int", 8, 256, 8))
    {
        const std::optional<BigInt> number = BigInt::Parse(value);
        const BigInt half = BigInt::Pow2(*bits - 1);
        if (!number || *number >= half || *number < BigInt() - half)
        {
            return fail("not a decimal number in range");
        }
        out.Head = *number->ToSignedWord();
        return out;
    }
    if (const auto size = SizeSuffix(type, "bytes", 1, 32, 1))
    {
        const auto bytes = FromPrefixedHex(value, *size);
        if (!bytes)
        {
            return fail(fmt::format("not 0x and {} hexadecimal digits", 2 * *size));
        }
        std::copy(bytes->begin(), bytes->end(), out.Head.begin());
        return out;
    }
    if (type == "bytes")
    {
        if (!value.starts_with("0x"))
        {
            return fail("not 0x and hexadecimal digits");
        }
        const auto bytes = FromHex(std::string_view(value).substr(2));
        if (!bytes)
        {
            return fail("not 0x and an even number of hexadecimal digits");
        }
        out.Dynamic = true;
        AppendDynamic(out.Tail, *bytes);
        return out;
    }
    if (type == "string")
    {
        out.Dynamic = true;
        AppendDynamic(out.Tail, std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
        return out;
    }
    out.Error = fmt::format("Unsupported ABI type: {}", rawType);
    return out;
}

} // namespace

std::string AbiFunction::Signature() const
{
    std::string text = Name + "(";
    for (std::size_t i = 0; i < Inputs.size(); ++i)
    {
        if (i > 0)
        {
            text += ',';
        }
        text += std::string(Canonical(Inputs[i].Type));
    }
    text += ')';
    return text;
}

std::array<std::uint8_t, 4> AbiFunction::Selector() const
{
    if (ParsedSelector)
    {
        return *ParsedSelector;
    }
    const Hash256 hash = Keccak256::Digest(Signature());
    return {hash[0], hash[1], hash[2], hash[3]};
}

Abi Abi::Parse(std::string_view json)
{
    Abi abi;
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (!root.is_array())
    {
        abi.m_error = "Contract ABI is not a JSON array";
        return abi;
    }
    for (const nlohmann::json& entry : root)
    {
        if (!entry.is_object())
        {
            abi.m_error = "Contract ABI entry is not an object";
            return abi;
        }
        const auto type = entry.find("type");
        // An entry without a type is a function (the format's default).
        if (type != entry.end() && !(type->is_string() && type->get<std::string>() == "function"))
        {
            continue;
        }
        const auto name = entry.find("name");
        const auto inputs = entry.find("inputs");
        if (name == entry.end() || !name->is_string() || (inputs != entry.end() && !inputs->is_array()))
        {
            abi.m_error = "Contract ABI function has no name or a bad input list";
            return abi;
        }
        AbiFunction function;
        function.Name = name->get<std::string>();
        if (inputs != entry.end())
        {
            for (const nlohmann::json& input : *inputs)
            {
                if (!input.is_object() || !input.contains("type") || !input["type"].is_string())
                {
                    abi.m_error = fmt::format("Contract ABI function {} has an input without a type", function.Name);
                    return abi;
                }
                const auto inputName = input.find("name");
                function.Inputs.push_back(
                    {inputName != input.end() && inputName->is_string() ? inputName->get<std::string>() : "",
                     input["type"].get<std::string>()});
            }
        }
        function.ParsedSelector = function.Selector();
        abi.m_functions.push_back(std::move(function));
    }
    return abi;
}

const AbiFunction* Abi::Find(std::string_view name, std::size_t argumentCount) const
{
    for (const AbiFunction& function : m_functions)
    {
        if (function.Name == name && function.Inputs.size() == argumentCount)
        {
            return &function;
        }
    }
    return nullptr;
}

AbiEncoding Abi::EncodeCall(std::string_view name, std::span<const std::string> arguments) const
{
    AbiEncoding result;
    if (!Ok())
    {
        result.Error = m_error;
        return result;
    }
    const AbiFunction* function = Find(name, arguments.size());
    if (function == nullptr)
    {
        result.Error = fmt::format("Contract ABI has no function {} with {} arguments", name, arguments.size());
        return result;
    }
    return EncodeCall(*function, arguments);
}

AbiEncoding Abi::EncodeCall(const AbiFunction& function, std::span<const std::string> arguments)
{
    AbiEncoding result;
    if (arguments.size() != function.Inputs.size())
    {
        result.Error = fmt::format("Function {} takes {} arguments, not {}", function.Name, function.Inputs.size(),
                                   arguments.size());
        return result;
    }
    std::vector<Encoded> parts;
    parts.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        parts.push_back(EncodeOne(function.Inputs[i].Type, arguments[i]));
        if (!parts.back().Error.empty())
        {
            result.Error = std::move(parts.back().Error);
            return result;
        }
    }
    const auto selector = function.Selector();
    std::size_t size = selector.size() + 32 * parts.size();
    for (const Encoded& part : parts)
    {
        size += part.Tail.size();
    }
    result.Data.reserve(size);
    result.Data.assign(selector.begin(), selector.end());
    std::size_t tailOffset = 32 * parts.size();
    for (const Encoded& part : parts)
    {
        if (part.Dynamic)
        {
            AppendWord(result.Data, LengthWord(tailOffset));
            tailOffset += part.Tail.size();
        }
        else
        {
            AppendWord(result.Data, part.Head);
        }
    }
    for (const Encoded& part : parts)
    {
        result.Data.insert(result.Data.end(), part.Tail.begin(), part.Tail.end());
    }
    result.Ok = true;
    return result;
}

} // namespace evm
