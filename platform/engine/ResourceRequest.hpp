#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/AsyncOperation.hpp"

namespace engine
{

// An asynchronous load from the built-in resource store (Resources). Nothing happens until Update, which the
// owner calls once a frame on the main thread: the first call reads the resource and marks the request done.
// Progress is 0 until then, 1 after.
class ResourceRequest final : public AsyncOperation
{
public:
    explicit ResourceRequest(std::string path) : m_path(std::move(path)) {}

    static std::shared_ptr<ResourceRequest> Start(std::string_view path)
    {
        return std::make_shared<ResourceRequest>(std::string(path));
    }

    void Update();

    const std::string& path() const { return m_path; }
    // The bytes read, or none when the resource is missing or refused (only once done).
    const std::optional<std::string>& asset() const { return m_asset; }

private:
    std::string m_path;
    std::optional<std::string> m_asset;
};

} // namespace engine
