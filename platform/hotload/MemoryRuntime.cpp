#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"
#include "platform/hotload/Runtime.hpp"

namespace hotload
{
namespace
{

// Closes the descriptor when the scope ends, unless it was kept. The descriptor of an opened module stays open
// for the whole run: the loader knows the module by its path "/proc/self/fd/N", and a closed N would be reused
// by the next module, whose dlopen would then give the old module back.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
        {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    void Keep() { m_fd = -1; }

private:
    int m_fd;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

const ModuleTable* MemoryRuntime::Map(std::string_view assetName, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > MaxModuleBytes)
    {
        engine::Log::Error(fmt::format("hotload--module {} of {} bytes is over the limit of {}; not loaded", assetName,
                                       bytes.size(), MaxModuleBytes));
        return nullptr;
    }
    const std::string fileName(assetName);
    FileDescriptor fd(::memfd_create(fileName.c_str(), MFD_CLOEXEC));
    if (fd.get() < 0)
    {
        engine::Log::Error(fmt::format("hotload--module {}: memfd_create failed: {}", assetName, std::strerror(errno)));
        return nullptr;
    }
    if (!WriteAll(fd.get(), bytes))
    {
        engine::Log::Error(fmt::format("hotload--module {}: write failed: {}", assetName, std::strerror(errno)));
        return nullptr;
    }
    const std::string path = fmt::format("/proc/self/fd/{}", fd.get());
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (handle == nullptr)
    {
        const char* why = ::dlerror();
        engine::Log::Error(fmt::format("hotload--module {}: {}", assetName, why != nullptr ? why : "dlopen failed"));
        return nullptr;
    }
    fd.Keep();
    ::dlerror();
    const std::string symbol(EntrySymbol);
    void* entry = ::dlsym(handle, symbol.c_str());
    if (entry == nullptr)
    {
        const char* why = ::dlerror();
        engine::Log::Error(fmt::format("hotload--module {}: no entry {}{}{}", assetName, EntrySymbol,
                                       why != nullptr ? ": " : "", why != nullptr ? why : ""));
        return nullptr;
    }
    // Modules are never unloaded: the handle stays open for the whole run.
    const auto function = reinterpret_cast<EntryFunction>(entry);
    return function();
}

} // namespace hotload
