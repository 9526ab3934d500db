#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Clock.hpp"
#include "platform/engine/Log.hpp"

namespace kest
{

// Small services of the client: the server clock, quality icon addresses, parsing of design-data strings,
// JSON, log shortcuts and the labels of the shot-probability code. The vector parse (Convert2DVector3) needs
// the kit's numbers and lives beside them in kit/extend/UtilVector.hpp. Main thread, but the log shortcuts.
class Util
{
public:
    static constexpr std::string_view ItemColorString = "ui://Common/ItemColor{0}";
    static constexpr std::string_view SkillColorString = "ui://Common/SkillColor{0}";
    static constexpr std::string_view PlayerTypeIcon = "ui://Common/PlayerType{0}";
    static constexpr std::string_view FancyColorString = "ui://Common/FancyColor{0}";
    static constexpr std::string_view PrDsubOutOfRange = "下标超了，找不到含义";

    // The server time in seconds (from a ping reply) and the local millisecond tick of that moment.
    static void SetTime(std::int32_t time);
    // serverTime + (tick now - lastTime) / 1000, in unsigned 32-bit arithmetic (the tick wraps).
    static std::int32_t GetTime();
    // The clock of the tick count (tests); null restores the steady clock.
    static void SetClock(const engine::IClock* clock);

    static std::string GetSkillQuality(std::int32_t itemColor);
    static std::string GetItemQuality(std::int32_t itemColor);
    static std::string GetFancyQuality(std::int32_t itemColor);

    template <class T>
    static void LogWarning(const T& message)
    {
        engine::Log::Warning(TextOf(message));
    }
    template <class T>
    static void LogError(const T& message)
    {
        engine::Log::Error(TextOf(message));
    }

    static std::string GetPrDsub(std::int32_t index);

    // Rows at firstSep, cells at secondSep, empty pieces kept; a cell that is no int32 gives 0.
    static std::vector<std::vector<std::int32_t>> Convert2Array2DInt(std::string_view str, char firstSep,
                                                                     char secondSep);

    // A decimal number after trimming ASCII blanks: an optional sign, digits, an optional fraction and an
    // optional exponent; nothing else (no "inf", "nan", hexadecimal or thousands separators).
    static std::optional<float> ParseSingle(std::string_view text);
    // The same for an integer without fraction or exponent; out of int32 range is no number.
    static std::optional<std::int32_t> ParseInt32(std::string_view text);

    template <class T>
    static std::string JsonSerialize(const T& obj)
    {
        return nlohmann::json(obj).dump();
    }
    // Raises nlohmann::json::exception for text that is no JSON or does not fit T.
    template <class T>
    static T JsonDeserialize(std::string_view value)
    {
        return nlohmann::json::parse(value.begin(), value.end()).template get<T>();
    }

private:
    template <class T>
    static std::string TextOf(const T& message)
    {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(message));
        else
            return fmt::format("{}", message);
    }

    static std::uint32_t NowTick();
};

} // namespace kest
