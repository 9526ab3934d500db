#pragma once

#include <string>
#include <vector>

#include "lobby/login/LoginAssets.hpp"

namespace testing_support
{

// Stands in for the audio, effect and skin systems: installs the login's asset seam and records its calls in
// order ("LoadAllAudios", "PlayMusic Bgm_Lobby", ...); unset again when it goes.
class RecordingLobbySystems
{
public:
    RecordingLobbySystems()
    {
        client::LoginAssets& assets = client::LoginAssets::Current();
        assets.LoadAllAudios = [this] { calls.push_back("LoadAllAudios"); };
        assets.PlayMusic = [this](const std::string& name) { calls.push_back("PlayMusic " + name); };
        assets.LoadAllEffects = [this] { calls.push_back("LoadAllEffects"); };
        assets.LoadAllSkins = [this] { calls.push_back("LoadAllSkins"); };
    }
    ~RecordingLobbySystems() { client::LoginAssets::Current() = client::LoginAssets{}; }
    RecordingLobbySystems(const RecordingLobbySystems&) = delete;
    RecordingLobbySystems& operator=(const RecordingLobbySystems&) = delete;

    std::vector<std::string> calls;
};

} // namespace testing_support
