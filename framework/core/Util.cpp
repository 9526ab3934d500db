/*
 * Extrapolates the server time from the last value set and a local tick count, builds icon
 * addresses and labels from indexes, and parses numbers out of text. Number parsing runs in two
 * stages: a strict check of the written form, then std::from_chars for the value and its range.
 * The two-level array parse builds on the integer parse and turns cells that fail it into 0.
 */
#include "framework/core/Util.hpp"

#include <array>
#include <atomic>
#include <charconv>

#include "platform/engine/Text.hpp"

namespace kest
{

namespace
{

std::int32_t s_serverTime = 0;
std::uint32_t s_lastTime = 0;
std::atomic<const engine::IClock*> s_clock{nullptr};

// The position is the index GetPrDsub takes, so the order matters. The second twelve entries
// repeat the shot kinds of the first twelve: index i and i + 12 name the same kind.
constexpr std::array<std::string_view, 24> PrDsubLabels = {
    "PrdN-扣篮",
    "PrdN-空位篮下",
    "PrdN-空位2分",
    "PrdN-空位3分",
    "PrdN-空位超远",
    "PrdN-上篮",
    "PrdN-(弃用)干扰2分",
    "PrdN-轻中干3分",
    "PrdN-重干3分",
    "PrdN-轻干2分",
    "PrdN-中干2分",
    "PrdN-重干2分",
    "(没啥用)PrdOldC-扣篮",
    "(没啥用)PrdOldC-空位篮下",
    "(没啥用)PrdOldC-空位2分",
    "(没啥用)PrdOldC-空位3分",
    "(没啥用)PrdOldC-空位超远",
    "(没啥用)PrdOldC-上篮",
    "(没啥用)PrdOldC-(弃用)干扰2分",
    "(没啥用)PrdOldC-轻中干3分",
    "(没啥用)PrdOldC-重干3分",
    "(没啥用)PrdOldC-轻干2分",
    "(没啥用)PrdOldC-中干2分",
    "(没啥用)PrdOldC-重干2分",
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text without a leading '+' when it has the decimal form (fraction and exponent as allowed); else empty.
std::string_view DecimalForm(std::string_view text, bool allowFraction)
{
    text = engine::Trim(text);
    std::string_view number = text;
    if (!text.empty() && text.front() == '+')
    {
        // std::from_chars does not accept a leading '+', so it leaves the result as well; a '-'
        // stays in the result and is skipped only for the check. "+-5" fails because no digit
        // follows the '+'.
        number.remove_prefix(1);
        text.remove_prefix(1);
    }
    else if (!text.empty() && text.front() == '-')
    {
        text.remove_prefix(1);
    }
    std::size_t i = 0;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
    {
        ++i;
        ++digits;
    }
    if (allowFraction && i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
        {
            ++i;
            ++digits;
        }
    }
    // Digits on both sides of the point count together: ".5" and "5." pass, "." does not. A valid
    // number is therefore never empty, which lets an empty view mean failure.
    if (digits == 0)
    {
        return {};
    }
    if (allowFraction && i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        {
            ++i;
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
        {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
        {
            return {};
        }
    }
    return i == text.size() ? number : std::string_view{};
}

} // namespace

void Util::SetClock(const engine::IClock* clock)
{
    // The clock is not owned and must outlive its use. s_lastTime still holds a tick of the
    // previous clock, so GetTime is meaningful again only after the next SetTime.
    s_clock.store(clock, std::memory_order_release);
}

std::uint32_t Util::NowTick()
{
    const engine::IClock* clock = s_clock.load(std::memory_order_acquire);
    const std::uint64_t ms = clock != nullptr ? clock->NowMs() : engine::SteadyClock::Instance().NowMs();
    return static_cast<std::uint32_t>(ms);
}

void Util::SetTime(std::int32_t time)
{
    s_serverTime = time;
    s_lastTime = NowTick();
}

std::int32_t Util::GetTime()
{
    // Unsigned subtraction stays right across one wrap of the tick: set at 4294967000 and read at
    // 704, the difference is 1000, so one second is added. SetTime must be called again before
    // 2^32 ms (about 49.7 days) have passed, or the elapsed time starts over from 0.
    const std::uint32_t elapsed = NowTick() - s_lastTime;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(s_serverTime) + elapsed / 1000u);
}

std::string Util::GetSkillQuality(std::int32_t itemColor)
{
    // Negative colors share the address of color 0 here; the item and fancy variants below write
    // the number as given.
    return fmt::format(fmt::runtime(SkillColorString), itemColor < 0 ? 0 : itemColor);
}

std::string Util::GetItemQuality(std::int32_t itemColor)
{
    return fmt::format(fmt::runtime(ItemColorString), itemColor);
}

std::string Util::GetFancyQuality(std::int32_t itemColor)
{
    return fmt::format(fmt::runtime(FancyColorString), itemColor);
}

std::string Util::GetPrDsub(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(PrDsubLabels.size()))
    {
        return std::string(PrDsubOutOfRange);
    }
    return std::string(PrDsubLabels[static_cast<std::size_t>(index)]);
}

std::optional<float> Util::ParseSingle(std::string_view text)
{
    // Checked first because std::from_chars alone would also take "inf" and "nan".
    const std::string_view number = DecimalForm(text, true);
    if (number.empty())
    {
        return std::nullopt;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A well-formed number can still be out of range: "1e50" does not fit a float and gives
    // nullopt.
    if (ec != std::errc() || end != number.data() + number.size())
    {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> Util::ParseInt32(std::string_view text)
{
    const std::string_view number = DecimalForm(text, false);
    if (number.empty())
    {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size())
    {
        return std::nullopt;
    }
    return value;
}

// With ';' and ',', "1,2;3" gives {{1,2},{3}}. Each loop ends only when no further separator is
// found, so a trailing one adds a piece: "1;" gives {{1},{0}}, and empty text gives {{0}}.
std::vector<std::vector<std::int32_t>> Util::Convert2Array2DInt(std::string_view str, char firstSep, char secondSep)
{
    std::vector<std::vector<std::int32_t>> rows;
    std::size_t rowStart = 0;
    for (;;)
    {
        const std::size_t rowEnd = str.find(firstSep, rowStart);
        const std::string_view row =
            str.substr(rowStart, rowEnd == std::string_view::npos ? str.npos : rowEnd - rowStart);
        std::vector<std::int32_t>& cells = rows.emplace_back();
        std::size_t cellStart = 0;
        for (;;)
        {
            const std::size_t cellEnd = row.find(secondSep, cellStart);
            const std::string_view cell =
                row.substr(cellStart, cellEnd == std::string_view::npos ? row.npos : cellEnd - cellStart);
            cells.push_back(ParseInt32(cell).value_or(0));
            if (cellEnd == std::string_view::npos)
            {
                break;
            }
            cellStart = cellEnd + 1;
        }
        if (rowEnd == std::string_view::npos)
        {
            break;
        }
        rowStart = rowEnd + 1;
    }
    return rows;
}

} // namespace kest
