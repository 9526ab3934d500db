#include "platform/engine/Resources.hpp"

#include <array>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{
namespace
{

constexpr std::array<std::string_view, 3> Extensions{".json", ".bytes", ".txt"};

struct Store
{
    std::mutex mutex;
    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> memory;
};

Store& TheStore()
{
    static Store s_store;
    return s_store;
}

// Reads a whole regular file of at most MaxResourceBytes; none when it is absent. Oversized or unreadable files
// are logged.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
    {
        Log::Error(fmt::format("Resources--can not read \"{}\": {}", path, error.message()));
        return std::nullopt;
    }
    if (size > Resources::MaxResourceBytes)
    {
        Log::Error(fmt::format("Resources--\"{}\" is {} bytes, more than the limit of {}", path, size,
                               Resources::MaxResourceBytes));
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    {
        Log::Error(fmt::format("Resources--can not read \"{}\"", path));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

void Resources::SetRootFolder(std::filesystem::path folder)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.root = std::move(folder);
}

std::filesystem::path Resources::RootFolder()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.root;
}

void Resources::AddMemoryEntry(std::string fileName, std::string bytes)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.memory.insert_or_assign(std::move(fileName), std::move(bytes));
}

void Resources::ClearMemoryEntries()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.memory.clear();
}

bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
        {
            end = path.size();
        }
        if (path.substr(start, end - start) == "..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Load(std::string_view path)
{
    if (!IsSafePath(path))
    {
        Log::Error(fmt::format("Resources--refused path \"{}\"", path));
        return std::nullopt;
    }
    Store& store = TheStore();
    std::filesystem::path root;
    {
        std::lock_guard lock(store.mutex);
        for (std::string_view extension : Extensions)
        {
            const auto found = store.memory.find(std::string(path).append(extension));
            if (found != store.memory.end())
            {
                return found->second;
            }
        }
        root = store.root;
    }
    if (root.empty())
    {
        return std::nullopt;
    }
    for (std::string_view extension : Extensions)
    {
        const std::filesystem::path file = root / std::filesystem::path(std::string(path).append(extension));
        if (auto bytes = ReadFile(file, path))
        {
            return bytes;
        }
    }
    return std::nullopt;
}

} // namespace engine
