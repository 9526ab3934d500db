#include "framework/core/ConsoleToSceen.hpp"

namespace client
{

namespace
{

// Pieces of at most `length` code points; a trailing bad byte counts as one.
void AppendPieces(std::string_view line, std::size_t length, std::deque<std::string>& lines)
{
    std::size_t start = 0;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size())
    {
        if (count == length)
        {
            lines.emplace_back(line.substr(start, i - start));
            start = i;
            count = 0;
        }
        ++i;
        while (i < line.size() && (static_cast<unsigned char>(line[i]) & 0xC0u) == 0x80u)
        {
            ++i;
        }
        ++count;
    }
    lines.emplace_back(line.substr(start));
}

} // namespace

ConsoleToSceen::~ConsoleToSceen()
{
    OnDisable();
}

void ConsoleToSceen::OnEnable()
{
    if (m_subscribed)
    {
        return;
    }
    m_token = engine::Log::Subscribe([this](const engine::LogEntry& entry)
                                     { Log(entry.text, entry.stackTrace, entry.level); });
    m_subscribed = true;
}

void ConsoleToSceen::OnDisable()
{
    if (m_subscribed)
    {
        engine::Log::Unsubscribe(m_token);
        m_subscribed = false;
    }
}

void ConsoleToSceen::Log(std::string_view logString, std::string_view, engine::LogLevel)
{
    std::lock_guard lock(m_mutex);
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t end = logString.find('\n', start);
        AppendPieces(logString.substr(start, end == std::string_view::npos ? logString.npos : end - start),
                     maxLineLength, _lines);
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    while (_lines.size() > maxLines)
    {
        _lines.pop_front();
    }
    _logStr.clear();
    for (std::size_t i = 0; i < _lines.size(); ++i)
    {
        if (i > 0)
        {
            _logStr.push_back('\n');
        }
        _logStr += _lines[i];
    }
}

void ConsoleToSceen::OnGUI(float screenWidth, float screenHeight, GuiLabelRecorder& recorder) const
{
    GuiLabelCall call;
    call.scaleX = screenWidth / 1200.0F;
    call.scaleY = screenHeight / 800.0F;
    call.scaleZ = 1;
    call.x = 10;
    call.y = 10;
    call.width = 800;
    call.height = 370;
    call.fontSize = 30;
    call.text = LogStr();
    recorder.Label(std::move(call));
}

std::string ConsoleToSceen::LogStr() const
{
    std::lock_guard lock(m_mutex);
    return _logStr;
}

std::vector<std::string> ConsoleToSceen::Lines() const
{
    std::lock_guard lock(m_mutex);
    return {_lines.begin(), _lines.end()};
}

} // namespace client
