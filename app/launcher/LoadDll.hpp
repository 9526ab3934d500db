#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/hotload/Runtime.hpp"

namespace client
{

// The start scene's loader: when its object starts it downloads the bundles of the list (one: "common") from
// the built-in read-only data folder, then loads the two code modules of "common" through the hot-update
// runtime, makes the application object from the bundle's template "App" and calls the static App.Main of the
// second module. Main thread only.
class LoadDll : public engine::Component
{
public:
    enum class Phase : std::uint8_t
    {
        Downloading,
        Running, // App.Main was called
        Failed,  // the start-up ended without it
    };

    static constexpr std::string_view BundleName = "common";
    static constexpr std::string_view FirstModuleAsset = "HotFix.dll.bytes";
    static constexpr std::string_view SecondModuleAsset = "HotFix2.dll.bytes";
    static constexpr std::string_view AppTemplateAsset = "App.template";
    // A bundle bigger than this fails its download.
    static constexpr std::size_t MaxBundleBytes = 256u * 1024u * 1024u;

    // Downloaded bundle bytes by bundle name.
    static inline std::map<std::string, std::vector<std::uint8_t>, std::less<>> s_abBytes;
    // The loaded "common" bundle, kept for the whole run.
    static inline std::shared_ptr<engine::AssetBundle> AssemblyAssetBundle;
    // The bundles to fetch, in order.
    static inline const std::vector<std::string> DllList{std::string(BundleName)};

    // Where bundles come from and what loads the modules; set before the start scene's object starts.
    static void Configure(std::string streamingAssetsPath, hotload::Runtime* runtime);
    static const std::string& StreamingAssetsPath();
    // Tests only: forgets the downloads, the bundle and the configuration.
    static void ResetForTests();

    // The bundle's location: the read-only data folder + "/" + asset, with "file://" in front unless it already
    // holds "://".
    static std::string GetWebRequestPath(std::string_view asset);
    // The downloaded bytes of the bundle; raises std::runtime_error "bundle not downloaded: <name>" when absent.
    static const std::vector<std::uint8_t>& GetAbBytes(std::string_view dllName);

    // Fetches every bundle of the list, one request at a time, then calls onDownloadComplete.
    engine::Routine DownLoadDlls(std::function<void()> onDownloadComplete);
    // LoadGameDll, then RunMain; a failure ends the start-up (logged, Phase Failed).
    void StartGame();
    // Bundle, first module, second module, then (only with the second module loaded) the application object.
    // Raises when the bundle bytes are missing or are no bundle.
    void LoadGameDll();
    // App.Main of the second module; "dll未加载" when it is not loaded.
    void RunMain();

    const std::shared_ptr<hotload::Module>& gameAss() const { return m_gameAss; }
    Phase phase() const { return m_phase; }

protected:
    void Start() override;

private:
    std::shared_ptr<hotload::Module> m_gameAss;
    Phase m_phase = Phase::Downloading;
};

} // namespace client
