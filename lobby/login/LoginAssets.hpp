#pragma once

#include <functional>
#include <string>

namespace client
{

// The audio, effect and skin systems as the login calls them: all clips loaded and the lobby music started
// when the login screen shows, all effects and skins loaded before the lobby opens. The systems install them;
// unset ones do nothing. Main thread.
struct LoginAssets
{
    std::function<void()> LoadAllAudios;
    std::function<void(const std::string& name)> PlayMusic;
    std::function<void()> LoadAllEffects;
    std::function<void()> LoadAllSkins;

    static LoginAssets& Current();
};

} // namespace client
