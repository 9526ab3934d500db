#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.hpp"

namespace engine
{

// What an entry of a bundle holds (the byte values of the container format, see framework/resources/BUNDLE.md).
enum class BundleEntryKind : std::uint8_t
{
    TextAsset = 1,
    ObjectTemplate = 2,
    Scene = 3,
    UiPackage = 4,
};

// One asset of a bundle: its name, kind and bytes.
class BundleAsset
{
public:
    BundleAsset(std::string name, BundleEntryKind kind, std::string bytes)
        : m_name(std::move(name)), m_kind(kind), m_bytes(std::move(bytes))
    {
    }
    virtual ~BundleAsset() = default;

    const std::string& name() const { return m_name; }
    BundleEntryKind kind() const { return m_kind; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_name;
    BundleEntryKind m_kind;
    std::string m_bytes;
};

// The typed assets; LoadAsset<T> gives one only for an entry of T's kind.
class TextAsset final : public BundleAsset
{
public:
    static constexpr BundleEntryKind Kind = BundleEntryKind::TextAsset;
    using BundleAsset::BundleAsset;
    const std::string& text() const { return bytes(); }
};

// An object template (the format is in OBJECTS.md), from a bundle or from the resource store; SceneManager::
// Instantiate makes scene objects of it.
class ObjectTemplate final : public BundleAsset
{
public:
    static constexpr BundleEntryKind Kind = BundleEntryKind::ObjectTemplate;
    // A longer template is refused.
    static constexpr std::size_t MaxBytes = 64u * 1024u;

    ObjectTemplate(std::string name, std::string bytes, std::string source = {})
        : BundleAsset(name, Kind, std::move(bytes)), m_source(source.empty() ? std::move(name) : std::move(source))
    {
    }

    // Where it came from, as error lines name it: the resource path ("Prefabs/PlayerHead") or the bundle asset's
    // name.
    const std::string& source() const { return m_source; }

private:
    std::string m_source;
};

class SceneAsset final : public BundleAsset
{
public:
    static constexpr BundleEntryKind Kind = BundleEntryKind::Scene;
    using BundleAsset::BundleAsset;
};

class UiPackageAsset final : public BundleAsset
{
public:
    static constexpr BundleEntryKind Kind = BundleEntryKind::UiPackage;
    using BundleAsset::BundleAsset;
};

// A loaded bundle: its entries in stored order. Made from plain container bytes; bad bytes give no bundle and
// one error line. Immutable once made, so any thread may read it.
class AssetBundle
{
public:
    static constexpr std::uint8_t FormatVersion = 1;
    static constexpr std::uint32_t MaxEntries = 4096;
    static constexpr std::size_t MaxNameBytes = 1024;
    static constexpr std::size_t HeaderBytes = 9;

    // Why bytes are not a bundle ("" when they are one); fills `out` only on success.
    static std::string Parse(std::span<const std::uint8_t> bytes, std::vector<std::shared_ptr<BundleAsset>>& out);
    // The bundle, or nullptr with one error line "AssetBundle--..." naming the fault.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> bytes);

    // The names of all entries, in stored order (scenes included).
    const std::vector<std::string>& GetAllAssetNames() const { return m_names; }
    // The names of the scene entries, in stored order.
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // The entry of that name, whatever its kind; nullptr when absent.
    std::shared_ptr<BundleAsset> LoadAsset(std::string_view name) const { return Find(name); }
    // The entry of that name as T; nullptr when absent or of another kind.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) const
    {
        std::shared_ptr<BundleAsset> found = Find(name);
        if (!found || found->kind() != T::Kind)
        {
            return nullptr;
        }
        return std::static_pointer_cast<T>(found);
    }

private:
    std::shared_ptr<BundleAsset> Find(std::string_view name) const;

    std::vector<std::shared_ptr<BundleAsset>> m_assets;
    std::vector<std::string> m_names;
};

// The engine's asynchronous bundle load from memory: the owner calls Update once a frame on the main thread; the
// first call builds the bundle (or fails), marks the request done and calls `completed`.
class AssetBundleCreateRequest final : public AsyncOperation
{
public:
    explicit AssetBundleCreateRequest(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    void Update();
    // The bundle once done; nullptr when the bytes were no bundle.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return m_bundle; }

    std::function<void(AssetBundleCreateRequest&)> completed;

private:
    std::vector<std::uint8_t> m_bytes;
    std::shared_ptr<AssetBundle> m_bundle;
};

} // namespace engine
