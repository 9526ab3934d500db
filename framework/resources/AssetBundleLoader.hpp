#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "framework/core/TaskCompletionSource.hpp"
#include "framework/resources/AssetCast.hpp"
#include "framework/resources/BaseResourceLoader.hpp"
#include "framework/resources/ResourceManifest.hpp"
#include "framework/resources/ResourceUtils.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Resources.hpp"
#include "platform/engine/WebRequest.hpp"

namespace client
{

// Where the bundle of a loader path is: GetResourceFullPath(BundlesPathRelative + CheckPack(path)), an in-app
// result below ProductPath. None for a path with a ".." part, a leading '/', a backslash or a NUL.
std::optional<std::string> BundleLocation(std::string_view loaderPath);

// Why a bundle load failed, as the faulted task of LoadTask reports it.
inline std::string BundleLoadFailedText(std::string_view path)
{
    return "Resource load failed: " + std::string(path);
}

template <class T>
class AssetBundleLoader;

// Collects the body of a bundle download for its loader. The buffer is sized by the content length when one comes
// first (else it grows as data comes); a length above MaxContentBytes, or more data than the length (or than
// MaxContentBytes without one), stops the download and fails the load; an empty chunk ends the content.
template <class T>
class AssetBundleRawDataDownloadHandler final : public engine::DownloadHandlerScript
{
public:
    static constexpr std::uint64_t MaxContentBytes = 256ull * 1024ull * 1024ull;

    explicit AssetBundleRawDataDownloadHandler(AssetBundleLoader<T>& owner) : loader(&owner) {}

    void ReceiveContentLengthHeader(std::uint64_t contentLength) override
    {
        if (!failure.empty())
        {
            return;
        }
        if (contentLength > MaxContentBytes)
        {
            failure = fmt::format("content length {} is above the limit of {}", contentLength, MaxContentBytes);
            return;
        }
        if (contentLength < buffer.size())
        {
            failure =
                fmt::format("content length {} is below the {} bytes already received", contentLength, buffer.size());
            return;
        }
        m_expected = contentLength;
        buffer.reserve(static_cast<std::size_t>(contentLength));
    }

    bool ReceiveData(std::span<const std::uint8_t> data) override
    {
        if (!failure.empty() || data.empty())
        {
            return false;
        }
        const std::uint64_t limit = m_expected ? *m_expected : MaxContentBytes;
        if (buffer.size() + data.size() > limit)
        {
            failure = fmt::format("more data than the {} bytes announced", limit);
            return false;
        }
        buffer.insert(buffer.end(), data.begin(), data.end());
        return true;
    }

    void CompleteContent() override { loader->RawDataStep(); }

    std::span<const std::uint8_t> GetData() const override { return buffer; }

    AssetBundleLoader<T>* loader;
    std::vector<std::uint8_t> buffer;
    std::int64_t index = 0; // not used
    std::string failure;    // why the download was stopped, "" while it goes well

private:
    std::optional<std::uint64_t> m_expected;
};

// Loads the first asset of a bundle as T. The bundle file's bytes pass ResourceManifest::defaultFT with the key
// of the bundle scheme. Load reads the file at once; LoadAsync and LoadTask download it with a web request (made
// on first use), which Update steps each frame, then load the bundle with the engine's asynchronous request.
// Every way a load can go wrong (a refused path, no file, a transport error, no data, a failed check, bytes that
// are no bundle, a bundle without assets, a first asset of another kind) writes one error line, sets Error, calls
// the error callback, runs AwaitCompleteAction and faults the LoadTask task.
template <class T>
class AssetBundleLoader : public BaseResourceLoader<T>
{
public:
    explicit AssetBundleLoader(std::string path) { this->FullPath(std::move(path)); }

    IResourceLoader& Load() override
    {
        const std::optional<std::string> location = BundleLocation(this->FullPath());
        if (!location)
        {
            Fail("refused bundle path");
            return *this;
        }
        std::optional<std::vector<std::uint8_t>> bytes = ResourceUtils::ReadAllBytes(*location);
        if (!bytes)
        {
            Fail("can not read " + *location);
            return *this;
        }
        if (ResourceManifest::defaultFT(*bytes, ResourceManifest::Scheme().key) == nullptr)
        {
            Fail("bundle check failed");
            return *this;
        }
        BundleStep(engine::AssetBundle::LoadFromMemory(*bytes));
        return *this;
    }

    IResourceLoader& LoadAsync() override
    {
        StartDownload();
        return *this;
    }

    client::Task<T> LoadTask(GenericLoadDelegate<T> callback) override
    {
        atb = std::make_unique<TaskCompletionSource<T>>();
        client::Task<T> task = atb->Task();
        this->AddSuccessCallback(std::move(callback));
        if (!this->Completed())
        {
            StartDownload();
        }
        else if (this->Failed())
        {
            atb->SetException(std::make_exception_ptr(mox::Error(BundleLoadFailedText(this->FullPath()))));
        }
        else
        {
            atb->SetResult(this->Data);
        }
        return task;
    }

    void Update() override
    {
        if (this->Completed())
        {
            return;
        }
        if (rawDataRequest)
        {
            rawDataRequest->Update();
        }
        if (assetBundleRequest && !this->Completed())
        {
            assetBundleRequest->Update();
        }
    }

    // The handler's end of content: check the bytes and start the engine's bundle load.
    void RawDataStep()
    {
        if (m_settled || !m_handler)
        {
            return;
        }
        if (!m_handler->failure.empty())
        {
            Fail(m_handler->failure);
            return;
        }
        if (m_handler->buffer.empty())
        {
            Fail("the download gave no data");
            return;
        }
        std::vector<std::uint8_t> bytes = std::move(m_handler->buffer);
        m_handler->buffer = {};
        if (ResourceManifest::defaultFT(bytes, ResourceManifest::Scheme().key) == nullptr)
        {
            Fail("bundle check failed");
            return;
        }
        assetBundleRequest = std::make_shared<engine::AssetBundleCreateRequest>(std::move(bytes));
        assetBundleRequest->completed = [this](engine::AssetBundleCreateRequest& request)
        { BundleStep(request.assetBundle()); };
    }

    const std::shared_ptr<engine::AssetBundle>& Bundle() const { return m_bundle; }

    ResourceManifestFile manifestFile; // not filled
    std::shared_ptr<engine::AssetBundleCreateRequest> assetBundleRequest;
    std::unique_ptr<engine::WebRequest> rawDataRequest;
    std::unique_ptr<TaskCompletionSource<T>> atb;

private:
    void StartDownload()
    {
        if (rawDataRequest || m_settled)
        {
            return;
        }
        const std::optional<std::string> location = BundleLocation(this->FullPath());
        if (!location)
        {
            Fail("refused bundle path");
            return;
        }
        rawDataRequest = std::make_unique<engine::WebRequest>(*location);
        m_handler = std::make_shared<AssetBundleRawDataDownloadHandler<T>>(*this);
        rawDataRequest->SetDownloadHandler(m_handler);
        rawDataRequest->SendWebRequest()->completed = [this](engine::WebRequestAsyncOperation& operation)
        {
            const engine::WebRequest& request = operation.webRequest();
            if (request.result() != engine::WebRequest::Result::Success)
            {
                Fail("download failed: " + request.error());
            }
        };
    }

    void BundleStep(std::shared_ptr<engine::AssetBundle> bundle)
    {
        if (m_settled)
        {
            return;
        }
        if (!bundle)
        {
            Fail("the bytes are no bundle");
            return;
        }
        m_bundle = std::move(bundle);
        const std::vector<std::string>& names = m_bundle->GetAllAssetNames();
        if (names.empty())
        {
            Fail("the bundle has no assets");
            return;
        }
        std::optional<T> asset = AssetCast<T>::FromBundle(*m_bundle, names.front());
        if (!asset)
        {
            Fail(fmt::format("the first asset \"{}\" is not of the requested kind", names.front()));
            return;
        }
        m_settled = true;
        this->Data = std::move(*asset);
        if (atb && !atb->IsCompleted())
        {
            atb->SetResult(this->Data);
        }
        this->Finished();
    }

    void Fail(std::string_view reason)
    {
        if (m_settled)
        {
            return;
        }
        m_settled = true;
        engine::Log::Error(fmt::format("AssetBundleLoader--\"{}\" failed: {}", this->FullPath(), reason));
        this->Error = ResError::Error;
        if (atb && !atb->IsCompleted())
        {
            atb->SetException(std::make_exception_ptr(mox::Error(BundleLoadFailedText(this->FullPath()))));
        }
        this->Finished();
    }

    std::shared_ptr<AssetBundleRawDataDownloadHandler<T>> m_handler;
    std::shared_ptr<engine::AssetBundle> m_bundle;
    bool m_settled = false;
};

} // namespace client
