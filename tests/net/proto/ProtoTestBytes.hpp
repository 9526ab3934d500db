#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "net/proto/IProtoMessage.hpp"
#include "net/wire/InputBitstream.hpp"
#include "net/wire/OutputBitstream.hpp"

namespace proto_test
{

// "05 F2 30 2C" for the bytes 5, 242, 48, 44.
inline std::string Hex(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes)
    {
        char part[4];
        std::snprintf(part, sizeof part, "%02X ", b);
        text += part;
    }
    if (!text.empty())
    {
        text.pop_back();
    }
    return text;
}

inline std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size();)
    {
        if (hex[i] == ' ')
        {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

// The body of msg, or "marshal failed".
inline std::string BodyHex(const kest::proto::IProtoMessage& msg)
{
    std::array<std::uint8_t, 4096> buffer{};
    kest::OutputBitstream oss;
    oss.Init(buffer, static_cast<std::int32_t>(buffer.size()));
    if (!msg.Marshal(oss))
    {
        return "marshal failed";
    }
    return Hex(std::span(buffer.data(), static_cast<std::size_t>(oss.Length())));
}

// Reads msg from the hex bytes; true when the read succeeded.
inline bool ReadHex(kest::proto::IProtoMessage& msg, const std::string& hex)
{
    const std::vector<std::uint8_t> bytes = FromHex(hex);
    kest::InputBitstream iss(bytes, static_cast<std::int32_t>(bytes.size()), 0);
    return msg.Unmarshal(iss);
}

} // namespace proto_test
