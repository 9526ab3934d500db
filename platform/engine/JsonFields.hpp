#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine
{

// Reads the optional fields of a JSON object from a file, the same way for every format: a field that is absent
// gives the fallback, one of the wrong type or out of range raises Error(where, "<key> is not a text", ...).
// Numbers are finite and at most 1e9 in size; whole numbers fit an int.
template <class Error>
struct JsonFields
{
    using Json = nlohmann::json;

    static constexpr double MaxMagnitude = 1.0e9;

    static std::string Text(const Json& json, const char* key, const std::string& where, std::string fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_string())
        {
            throw Error(where, fmt::format("{} is not a text", key));
        }
        return found->template get<std::string>();
    }

    static bool Flag(const Json& json, const char* key, const std::string& where, bool fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_boolean())
        {
            throw Error(where, fmt::format("{} is not true or false", key));
        }
        return found->template get<bool>();
    }

    // The value itself as a number (an element of a list, say), named `key` in the error.
    static float NumberValue(const Json& value, const char* key, const std::string& where)
    {
        if (!value.is_number())
        {
            throw Error(where, fmt::format("{} is not a number", key));
        }
        const double number = value.template get<double>();
        if (!std::isfinite(number) || std::fabs(number) > MaxMagnitude)
        {
            throw Error(where, fmt::format("{} is out of range", key));
        }
        return static_cast<float>(number);
    }

    static std::optional<float> Number(const Json& json, const char* key, const std::string& where)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return std::nullopt;
        }
        return NumberValue(*found, key, where);
    }

    static int Int(const Json& json, const char* key, const std::string& where, int fallback)
    {
        const auto found = json.find(key);
        if (found == json.end())
        {
            return fallback;
        }
        if (!found->is_number_integer())
        {
            throw Error(where, fmt::format("{} is not a whole number", key));
        }
        const bool tooBig =
            found->is_number_unsigned()
                ? found->template get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : found->template get<std::int64_t>() > std::numeric_limits<int>::max() ||
                      found->template get<std::int64_t>() < std::numeric_limits<int>::min();
        if (tooBig)
        {
            throw Error(where, fmt::format("{} is out of range", key));
        }
        return static_cast<int>(found->template get<std::int64_t>());
    }
};

} // namespace engine
