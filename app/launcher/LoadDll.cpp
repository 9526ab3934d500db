/*
 * Boots the application from a downloaded bundle. Start runs a coroutine that fetches the names in
 * DllList into the static s_abBytes and then calls StartGame, which loads the modules and the
 * application template through LoadGameDll and ends with RunMain. Configure has to come first,
 * because the download location and the runtime pointer are read from one process-wide
 * configuration. A failed download is logged and stores nothing, and the start-up fails later,
 * when GetAbBytes finds no entry. The outcome is left in m_phase.
 */
#include "app/launcher/LoadDll.hpp"

#include <span>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/Exception.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/WebRequest.hpp"
#include "platform/hotload/TemplateInstance.hpp"

namespace client
{
namespace
{

struct LoaderConfig
{
    std::string streamingAssetsPath;
    hotload::Runtime* runtime = nullptr;
};

LoaderConfig& Config()
{
    static LoaderConfig config;
    return config;
}

// Keeps the body of a download, up to a limit; a longer body marks the download as too large and stops it.
class BoundedDownload final : public engine::DownloadHandlerScript
{
public:
    explicit BoundedDownload(std::size_t limit) : m_limit(limit) {}

    void ReceiveContentLengthHeader(std::uint64_t contentLength) override
    {
        // A declared length over the limit only sets the mark; the first ReceiveData call then
        // refuses the data. A length within the limit reserves the space, so the limit bounds this
        // allocation too.
        if (contentLength > m_limit)
        {
            m_tooLarge = true;
        }
        else
        {
            m_data.reserve(static_cast<std::size_t>(contentLength));
        }
    }
    bool ReceiveData(std::span<const std::uint8_t> data) override
    {
        // m_data never grows past m_limit, so the subtraction can't wrap. With a limit of 10 and 8
        // bytes held, 2 more bytes fit and 3 are refused.
        if (m_tooLarge || data.size() > m_limit - m_data.size())
        {
            m_tooLarge = true;
            // The partial body is dropped, and m_tooLarge stays set so that later data can't start
            // filling the emptied buffer.
            m_data.clear();
            m_data.shrink_to_fit();
            return false;
        }
        m_data.insert(m_data.end(), data.begin(), data.end());
        return true;
    }
    std::span<const std::uint8_t> GetData() const override { return m_data; }

    bool TooLarge() const { return m_tooLarge; }
    std::vector<std::uint8_t> Take() { return std::move(m_data); }

private:
    std::size_t m_limit;
    std::vector<std::uint8_t> m_data;
    bool m_tooLarge = false;
};

// Returns a view without a copy, so the string must outlive its use.
std::span<const std::uint8_t> BytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

// The runtime is kept as a plain pointer and not owned; it must still be alive when LoadGameDll
// uses it.
void LoadDll::Configure(std::string streamingAssetsPath, hotload::Runtime* runtime)
{
    Config().streamingAssetsPath = std::move(streamingAssetsPath);
    Config().runtime = runtime;
}

const std::string& LoadDll::StreamingAssetsPath()
{
    return Config().streamingAssetsPath;
}

void LoadDll::ResetForTests()
{
    s_abBytes.clear();
    AssemblyAssetBundle.reset();
    Config() = LoaderConfig{};
}

std::string LoadDll::GetWebRequestPath(std::string_view asset)
{
    std::string path = fmt::format("{}/{}", Config().streamingAssetsPath, asset);
    if (path.find("://") == std::string::npos)
    {
        path.insert(0, "file://");
    }
    return path;
}

const std::vector<std::uint8_t>& LoadDll::GetAbBytes(std::string_view dllName)
{
    const auto found = s_abBytes.find(dllName);
    if (found == s_abBytes.end())
    {
        throw std::runtime_error(fmt::format("bundle not downloaded: {}", dllName));
    }
    return found->second;
}

void LoadDll::Start()
{
    StartCoroutine(DownLoadDlls([this] { StartGame(); }));
}

engine::Routine LoadDll::DownLoadDlls(std::function<void()> onDownloadComplete)
{
    for (const std::string& name : DllList)
    {
        engine::Log::Info("start download ab:" + name);
        engine::WebRequest request(GetWebRequestPath(name));
        auto download = std::make_shared<BoundedDownload>(MaxBundleBytes);
        request.SetDownloadHandler(download);
        request.SendWebRequest();
        // The loop yields before it first polls, so each download takes at least one resume of the
        // coroutine, even if the request finishes at once.
        do
        {
            co_yield nullptr;
            request.Update();
        } while (!request.isDone());

        if (request.result() != engine::WebRequest::Result::Success)
        {
            engine::Log::Error(fmt::format("download of {} failed: {}", name, request.error()));
        }
        else if (download->TooLarge())
        {
            engine::Log::Error(
                fmt::format("download of {} failed: the bundle is over the limit of {} bytes", name, MaxBundleBytes));
        }
        else
        {
            std::vector<std::uint8_t> data = download->Take();
            engine::Log::Info(fmt::format("dll:{0}  size:{1}", name, data.size()));
            s_abBytes[name] = std::move(data);
        }
    }
    onDownloadComplete();
}

void LoadDll::StartGame()
{
    // Only LoadGameDll is guarded. When a module is merely absent it returns normally, and RunMain
    // then reports the failure through the empty m_gameAss.
    try
    {
        LoadGameDll();
    }
    catch (...)
    {
        engine::LogCurrentException();
        m_phase = Phase::Failed;
        return;
    }
    RunMain();
}

void LoadDll::LoadGameDll()
{
    hotload::Runtime* runtime = Config().runtime;
    if (runtime == nullptr)
    {
        throw std::logic_error("LoadDll has no hot-update runtime");
    }
    AssemblyAssetBundle = engine::AssetBundle::LoadFromMemory(GetAbBytes(BundleName));
    if (!AssemblyAssetBundle)
    {
        throw std::runtime_error(fmt::format("bundle {} could not be loaded", BundleName));
    }
    const auto loadModule = [&](std::string_view asset) -> std::shared_ptr<hotload::Module>
    {
        const auto text = AssemblyAssetBundle->LoadAsset<engine::TextAsset>(asset);
        if (!text)
        {
            engine::Log::Error(fmt::format("bundle {} holds no text asset {}", BundleName, asset));
            return nullptr;
        }
        return runtime->Load(asset, BytesOf(text->text()));
    };
    // The first module's handle isn't kept, only its success counts. Returning here leaves
    // m_gameAss empty, so RunMain ends in Phase::Failed.
    if (!loadModule(FirstModuleAsset))
    {
        return;
    }
    m_gameAss = loadModule(SecondModuleAsset);
    if (!m_gameAss)
    {
        return;
    }
    // The template comes after both modules because it names a component from each:
    // "MessengerManager" from the first and "App" from the second.
    const auto appTemplate = AssemblyAssetBundle->LoadAsset<engine::ObjectTemplate>(AppTemplateAsset);
    if (!appTemplate)
    {
        throw std::runtime_error(fmt::format("bundle {} holds no template {}", BundleName, AppTemplateAsset));
    }
    if (hotload::TemplateInstance::Instantiate(*appTemplate, *runtime, gameObject().manager()) == nullptr)
    {
        throw std::runtime_error(fmt::format("template {} could not be instantiated", AppTemplateAsset));
    }
}

void LoadDll::RunMain()
{
    if (!m_gameAss)
    {
        engine::Log::Error("dll未加载");
        m_phase = Phase::Failed;
        return;
    }
    if (m_gameAss->CallStatic("App", "Main"))
    {
        m_phase = Phase::Running;
    }
    else
    {
        m_phase = Phase::Failed;
    }
}

} // namespace client
