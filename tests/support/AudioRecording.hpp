#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"

namespace testing_support
{

// The clips playing now, as the mixer's recording tells: each play added, each stop or end taking it out.
inline std::vector<std::string> PlayingInRecorder()
{
    std::vector<std::string> playing;
    for (const engine::AudioEvent& event : engine::AudioMixer::Instance().recording().events)
    {
        if (event.kind == engine::AudioEventKind::Play)
        {
            playing.push_back(event.clip);
        }
        else if (event.kind == engine::AudioEventKind::Stop || event.kind == engine::AudioEventKind::End)
        {
            std::erase(playing, event.clip);
        }
    }
    return playing;
}

} // namespace testing_support
