#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace engine
{

// The return addresses of the calling thread's stack, captured cheaply and turned into text only when asked.
class StackTrace
{
public:
    static StackTrace Capture(int skipFrames = 1);

    bool Empty() const { return m_count == 0; }
    // One line a frame, "  at <symbol>"; empty when nothing was captured.
    std::string ToString() const;

private:
    static constexpr std::size_t MaxFrames = 48;
    std::array<void*, MaxFrames> m_frames{};
    std::size_t m_count = 0;
    std::size_t m_skip = 0;
};

} // namespace engine
