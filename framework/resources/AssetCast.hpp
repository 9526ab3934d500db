#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AssetBundle.hpp"

namespace client
{

// How a loader turns what it read into its data type T. Two forms are given: `std::string` (the bytes) and
// `std::shared_ptr<A>` for an engine bundle asset class A (`engine::BundleAsset` takes any kind).
template <class T>
struct AssetCast;

template <>
struct AssetCast<std::string>
{
    static std::optional<std::string> FromResource(const std::string&, std::string bytes) { return bytes; }
    static std::optional<std::string> FromBundle(const engine::AssetBundle& bundle, std::string_view name)
    {
        if (auto asset = bundle.LoadAsset(name))
        {
            return asset->bytes();
        }
        return std::nullopt;
    }
};

template <class A>
requires std::derived_from<A, engine::BundleAsset>
struct AssetCast<std::shared_ptr<A>>
{
    static std::optional<std::shared_ptr<A>> FromResource(const std::string& path, std::string bytes)
    {
        if constexpr (requires { A::Kind; })
        {
            return std::make_shared<A>(path, A::Kind, std::move(bytes));
        }
        else
        {
            return std::make_shared<A>(path, engine::BundleEntryKind::TextAsset, std::move(bytes));
        }
    }
    static std::optional<std::shared_ptr<A>> FromBundle(const engine::AssetBundle& bundle, std::string_view name)
    {
        std::shared_ptr<A> asset;
        if constexpr (std::same_as<A, engine::BundleAsset>)
        {
            asset = bundle.LoadAsset(name);
        }
        else
        {
            asset = bundle.LoadAsset<A>(name);
        }
        if (!asset)
        {
            return std::nullopt;
        }
        return asset;
    }
};

} // namespace client
