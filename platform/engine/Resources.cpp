/*
 * Finds built-in resources by a path without extension, first among entries held in memory and
 * then in files below a root folder, and decodes them into typed assets. Both sources live in one
 * process-wide store behind a mutex; a load holds the lock just to search the memory entries and
 * copy the root, and reads files after releasing it. The untyped and by-kind loads return bytes,
 * and the typed ones build on the by-kind loads and log what fails. A folder load skips bad
 * entries and keeps the rest, in name order.
 */
#include "platform/engine/Resources.hpp"

#include <array>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/audio/AudioClip.hpp"
#include "platform/engine/AssetBundle.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Sprite.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/Material.hpp"

namespace engine
{
namespace
{

// The order in which the untyped Load tries a path, so "a.json" wins over "a.txt" within the same
// source.
constexpr std::array<std::string_view, 3> Extensions{".json", ".bytes", ".txt"};
constexpr std::string_view TemplateExtension = ".json";
// Ends in the template extension as well, which is why NameOf has to rule such files out for
// templates.
constexpr std::string_view SpriteExtension = ".sprite.json";

std::string_view ExtensionOf(ResourceKind kind)
{
    // Without a default label, compilers can warn when a new kind is not handled. Template leaves
    // the switch for the shared return below.
    switch (kind)
    {
        case ResourceKind::Sprite:
            return SpriteExtension;
        case ResourceKind::Picture:
            return ".png";
        case ResourceKind::Sound:
            return ".wav";
        case ResourceKind::Material:
            return ".mat.json";
        case ResourceKind::FontFile:
            return ".ttf";
        case ResourceKind::FontCollection:
            return ".ttc";
        case ResourceKind::Template:
            break;
    }
    return TemplateExtension;
}

// The resource name of a file name of that kind ("" when the file is not of the kind).
std::string_view NameOf(std::string_view fileName, ResourceKind kind)
{
    const std::string_view extension = ExtensionOf(kind);
    // A bare extension has no name, so the file name must be longer than it. Sprite and material
    // files also end in ".json": "hero.sprite.json" is "hero" as a sprite and nothing as a
    // template, instead of a template called "hero.sprite".
    if (fileName.size() <= extension.size() || !fileName.ends_with(extension) ||
        (kind == ResourceKind::Template && (fileName.ends_with(SpriteExtension) || fileName.ends_with(".mat.json"))))
    {
        return {};
    }
    // The result is a view into `fileName`, so the caller must keep that text alive while using
    // it.
    return fileName.substr(0, fileName.size() - extension.size());
}

// Memory keys are whole file names with extension, such as "ui/hud.json". An empty root means that
// there is no folder and memory is the only source. The mutex guards both; the transparent
// comparison allows lookups by string_view.
struct Store
{
    std::mutex mutex;
    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> memory;
};

// Created on first use, with an initialization that the language makes thread-safe, so it can be
// reached from other static initializers.
Store& TheStore()
{
    static Store s_store;
    return s_store;
}

// Missing is kept apart from the other failures so that a caller can pass over an absent file
// quietly and still report one that is too big or can not be read.
enum class ReadStatus : std::uint8_t
{
    Read,
    Missing,
    TooBig,
    Unreadable,
};

// Reads a whole regular file of at most `limit` bytes, without logging.
ReadStatus ReadQuietly(const std::filesystem::path& file, std::size_t limit, std::string& bytes)
{
    // The error_code overloads report file system failures without throwing. A directory of that
    // name is not a regular file and counts as missing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
    {
        return ReadStatus::Missing;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
    {
        return ReadStatus::Unreadable;
    }
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > limit)
    {
        return ReadStatus::TooBig;
    }
    std::ifstream in(file, std::ios::binary);
    // The buffer takes the size asked for above; if the file has shrunk since, the read comes up
    // short and gives Unreadable. An empty file succeeds with empty bytes.
    bytes.assign(static_cast<std::size_t>(size), '\0');
    return in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) ? ReadStatus::Read
                                                                             : ReadStatus::Unreadable;
}

// The failure text for a status; `limit` appears only for TooBig. Read is no failure and is listed
// just to complete the switch.
std::string Why(ReadStatus status, std::size_t limit)
{
    switch (status)
    {
        case ReadStatus::Missing:
            return "no such resource";
        case ReadStatus::TooBig:
            return fmt::format("over {} bytes", limit);
        case ReadStatus::Unreadable:
        case ReadStatus::Read:
            break;
    }
    return "can not read";
}

// Reads a whole regular file of at most MaxResourceBytes; none when it is absent. Oversized or unreadable files
// are logged.
std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path)
{
    std::string bytes;
    const ReadStatus status = ReadQuietly(file, Resources::MaxResourceBytes, bytes);
    if (status == ReadStatus::Read)
    {
        return bytes;
    }
    // An absent file is not logged, since Load tries several extensions in turn and most of them
    // may well be absent.
    if (status != ReadStatus::Missing)
    {
        Log::Error(fmt::format("Resources--can not read \"{}\": {}", path, Why(status, Resources::MaxResourceBytes)));
    }
    return std::nullopt;
}

} // namespace

// Affects loads that start later; one that has already copied the old root finishes with it.
void Resources::SetRootFolder(std::filesystem::path folder)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.root = std::move(folder);
}

// Returned by value, because a reference would be read after the lock is released.
std::filesystem::path Resources::RootFolder()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.root;
}

// The name must carry its extension: an entry "ui/hud.json" is found by Load("ui/hud"). A second
// entry of the same name replaces the first.
void Resources::AddMemoryEntry(std::string fileName, std::string bytes)
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.memory.insert_or_assign(std::move(fileName), std::move(bytes));
}

// Leaves the root folder as it is. Bytes already returned by a load are copies and stay valid.
void Resources::ClearMemoryEntries()
{
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.memory.clear();
}

// Accepts relative paths with forward slashes and no ".." segment. Only a whole segment counts:
// "a/../b" is refused, while "a..b" passes. The empty path is refused too.
bool Resources::IsSafePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
    {
        return false;
    }
    std::size_t start = 0;
    // The comparison includes the size so that the last segment is looked at even when it is
    // empty. For "a/" the second round starts at 2, takes an empty segment and sets start to 3,
    // which ends the loop.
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

// Memory is searched with all extensions before any file is tried, so "a.txt" in memory wins over
// "a.json" on disk. A refused path is logged, while a resource found nowhere gives none without a
// log line.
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
                // The copy is made while the lock is still held, so a later change to the store
                // can not touch it.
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
        // ReadFile also gives none for a file that is too big or unreadable; it logs that, and the
        // search goes on with the next extension.
        if (auto bytes = ReadFile(file, path))
        {
            return bytes;
        }
    }
    return std::nullopt;
}

// Unlike the untyped Load, this looks for exactly one file name, logs nothing and leaves the
// reason in `error` for the caller to report.
std::optional<std::string> Resources::Load(std::string_view path, ResourceKind kind, std::size_t maxBytes,
                                           std::string& error)
{
    if (!IsSafePath(path))
    {
        error = "unsafe path";
        return std::nullopt;
    }
    const std::string fileName = std::string(path).append(ExtensionOf(kind));
    Store& store = TheStore();
    std::filesystem::path root;
    {
        std::lock_guard lock(store.mutex);
        if (const auto found = store.memory.find(fileName); found != store.memory.end())
        {
            // An oversized memory entry fails the load; a file of the same name on disk is not
            // tried in its place.
            if (found->second.size() > maxBytes)
            {
                error = Why(ReadStatus::TooBig, maxBytes);
                return std::nullopt;
            }
            return found->second;
        }
        root = store.root;
    }
    std::string bytes;
    // Without a root the result is Missing at once; otherwise the bare file name would be looked
    // up in the working directory.
    const ReadStatus status = root.empty() ? ReadStatus::Missing : ReadQuietly(root / fileName, maxBytes, bytes);
    if (status != ReadStatus::Read)
    {
        error = Why(status, maxBytes);
        return std::nullopt;
    }
    return bytes;
}

// Gathers the names from both sources first and reads the files afterwards, so that files beyond
// the entry limit are never opened. Only direct entries of the folder count, not those in
// subfolders.
std::vector<ResourceEntry> Resources::LoadAll(std::string_view folder, ResourceKind kind, std::size_t maxBytes)
{
    // Leaves exactly one slash in the prefix below: "ui//" becomes "ui" and then "ui/". A folder
    // of slashes alone ends up empty and is refused.
    while (folder.ends_with('/'))
    {
        folder.remove_suffix(1);
    }
    if (!IsSafePath(folder))
    {
        Log::Error(fmt::format("Resources--refused folder \"{}\"", folder));
        return {};
    }
    const std::string prefix = std::string(folder) + "/";
    // The smallest names seen, at most one over the limit, so that a huge folder costs no more memory.
    std::set<std::string, std::less<>> names;
    bool overLimit = false;
    const auto note = [&](std::string_view name)
    {
        if (name.empty())
        {
            return;
        }
        // Being a set, this counts a name found both in memory and on disk once. Over the limit
        // the greatest name goes: with a limit of 2, the names c, a, b leave a and b, whatever
        // order they come in.
        names.emplace(name);
        if (names.size() > MaxFolderEntries)
        {
            names.erase(std::prev(names.end()));
            overLimit = true;
        }
    };
    Store& store = TheStore();
    std::filesystem::path root;
    std::map<std::string, std::string, std::less<>> inMemory;
    {
        std::lock_guard lock(store.mutex);
        // The map is sorted, so the keys with this prefix form one unbroken run that begins at
        // lower_bound, and the first key without it ends the walk.
        for (auto it = store.memory.lower_bound(prefix); it != store.memory.end() && it->first.starts_with(prefix);
             ++it)
        {
            const std::string_view rest = std::string_view(it->first).substr(prefix.size());
            const std::string_view name = NameOf(rest, kind);
            // A further slash means a subfolder: "ui/icons/x.json" is not an entry of "ui".
            if (!name.empty() && rest.find('/') == std::string_view::npos)
            {
                note(name);
                // Copied under the lock, because the store may change once it is released.
                inMemory.emplace(name, it->second);
            }
        }
        root = store.root;
    }
    std::error_code error;
    const std::filesystem::path directory = root / std::string(folder);
    if (!root.empty() && std::filesystem::is_directory(directory, error))
    {
        // The walk advances through increment(error) rather than ++, which could throw. A failure
        // ends the listing, and the names noted so far are still used.
        for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        {
            const std::string fileName = it->path().filename().string();
            if (it->is_regular_file(error))
            {
                note(NameOf(fileName, kind));
            }
        }
    }
    if (overLimit)
    {
        Log::Error(fmt::format("Resources--\"{}\" holds more than {} entries; the first {} by name are used", folder,
                               MaxFolderEntries, MaxFolderEntries));
    }
    std::vector<ResourceEntry> entries;
    entries.reserve(names.size());
    for (const std::string& name : names)
    {
        // A memory entry hides a file of the same name, even when it is then skipped for its size.
        if (const auto found = inMemory.find(name); found != inMemory.end())
        {
            if (found->second.size() > maxBytes)
            {
                Log::Error(
                    fmt::format("Resources--skipped \"{}{}\": {}", prefix, name, Why(ReadStatus::TooBig, maxBytes)));
                continue;
            }
            // Moving is fine here: inMemory is this call's own copy and each name comes up once.
            entries.push_back(ResourceEntry{name, std::move(found->second)});
            continue;
        }
        std::string bytes;
        // Puts back the extension that NameOf cut off. A file removed since the listing shows up
        // here as missing and is skipped with a log line.
        const ReadStatus status = ReadQuietly(directory / (name + std::string(ExtensionOf(kind))), maxBytes, bytes);
        if (status != ReadStatus::Read)
        {
            Log::Error(fmt::format("Resources--skipped \"{}{}\": {}", prefix, name, Why(status, maxBytes)));
            continue;
        }
        entries.push_back(ResourceEntry{name, std::move(bytes)});
    }
    return entries;
}

// Hands the bytes over without parsing them here; the JSON is read by ReadTemplate when the
// template is checked or instantiated.
template <>
std::shared_ptr<const ObjectTemplate> Resources::LoadAs<ObjectTemplate>(std::string_view path)
{
    std::string error;
    std::optional<std::string> bytes = Load(path, ResourceKind::Template, ObjectTemplate::MaxBytes, error);
    if (!bytes)
    {
        Log::Error(fmt::format("{}: {}", path, error));
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::make_shared<const ObjectTemplate>(std::string(name), std::move(*bytes), std::string(path));
}

// The picture shares the sprite's path and differs in extension: "units/tank" pairs
// "units/tank.sprite.json" with "units/tank.png". It is optional, so a missing one leaves the
// sprite without pixels and logs nothing, and one that does not decode is logged. Given a sprite,
// the result is never null.
std::shared_ptr<const Sprite> Resources::WithPixels(std::shared_ptr<const Sprite> sprite, std::string_view path)
{
    std::string error;
    const std::optional<std::string> bytes = Resources::Load(path, ResourceKind::Picture, Image::MaxBytes, error);
    if (!bytes)
    {
        return sprite;
    }
    std::shared_ptr<const Image> texture = Image::DecodePng(*bytes, error);
    if (!texture)
    {
        Log::Error(fmt::format("Resources--picture \"{}.png\": {}", path, error));
        return sprite;
    }
    // The sprite is const and may be shared, so a new one is built from its values with the
    // texture added.
    return std::make_shared<const Sprite>(sprite->name(), sprite->size(), sprite->pivot(), sprite->pixelsPerUnit(),
                                          std::move(texture));
}

template <>
std::shared_ptr<const Sprite> Resources::LoadAs<Sprite>(std::string_view path)
{
    std::string error;
    std::optional<std::string> bytes = Load(path, ResourceKind::Sprite, Sprite::MaxBytes, error);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Parse runs only when there are bytes. Either way `error` is shared by both steps, so a
    // failed load is reported with its own reason.
    std::shared_ptr<const Sprite> sprite = bytes ? Sprite::Parse(std::string(name), *bytes, error) : nullptr;
    if (!sprite)
    {
        Log::Error(fmt::format("Resources--sprite \"{}\": {}", path, error));
        return nullptr;
    }
    return WithPixels(std::move(sprite), path);
}

template <>
std::vector<std::shared_ptr<const ObjectTemplate>> Resources::LoadAll<ObjectTemplate>(std::string_view folder)
{
    std::vector<std::shared_ptr<const ObjectTemplate>> templates;
    for (ResourceEntry& entry : LoadAll(folder, ResourceKind::Template, ObjectTemplate::MaxBytes))
    {
        // Built before the call below moves entry.name away.
        std::string source = std::string(folder) + "/" + entry.name;
        templates.push_back(
            std::make_shared<const ObjectTemplate>(std::move(entry.name), std::move(entry.bytes), std::move(source)));
    }
    return templates;
}

template <>
std::vector<std::shared_ptr<const Sprite>> Resources::LoadAll<Sprite>(std::string_view folder)
{
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (ResourceEntry& entry : LoadAll(folder, ResourceKind::Sprite, Sprite::MaxBytes))
    {
        std::string error;
        if (std::shared_ptr<const Sprite> sprite = Sprite::Parse(entry.name, entry.bytes, error))
        {
            sprites.push_back(WithPixels(std::move(sprite), std::string(folder) + "/" + entry.name));
        }
        else
        {
            Log::Error(fmt::format("Resources--skipped sprite \"{}/{}\": {}", folder, entry.name, error));
        }
    }
    return sprites;
}

template <>
std::shared_ptr<const Image> Resources::LoadAs<Image>(std::string_view path)
{
    std::string error;
    const std::optional<std::string> bytes = Load(path, ResourceKind::Picture, Image::MaxBytes, error);
    // A missing and an undecodable picture end the same way, in one log line and a null result.
    std::shared_ptr<const Image> image = bytes ? Image::DecodePng(*bytes, error) : nullptr;
    if (!image)
    {
        Log::Error(fmt::format("Resources--picture \"{}\": {}", path, error));
    }
    return image;
}

namespace
{

// A typed load of one resource whose decoder takes (name, bytes, error): none with one error line naming it.
template <class T, class Decode>
std::shared_ptr<const T> LoadDecoded(std::string_view path, ResourceKind kind, std::size_t maxBytes,
                                     std::string_view what, Decode decode)
{
    std::string error;
    const std::optional<std::string> bytes = Resources::Load(path, kind, maxBytes, error);
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The decoder sees the last part of the path as the name, so "sfx/hit" is decoded as "hit",
    // while the log line below gives the full path.
    std::shared_ptr<const T> loaded = bytes ? decode(std::string(name), *bytes, error) : nullptr;
    if (!loaded)
    {
        Log::Error(fmt::format("Resources--{} \"{}\": {}", what, path, error));
    }
    return loaded;
}

// The same for a folder: what does not decode is skipped with one error line naming it.
template <class T, class Decode>
std::vector<std::shared_ptr<const T>> LoadAllDecoded(std::string_view folder, ResourceKind kind, std::size_t maxBytes,
                                                     std::string_view what, Decode decode)
{
    std::vector<std::shared_ptr<const T>> loaded;
    for (ResourceEntry& entry : Resources::LoadAll(folder, kind, maxBytes))
    {
        // Fresh for each entry, so the text of one failure can not turn up in the next. Entries
        // that could not be read were already logged by LoadAll and do not arrive here.
        std::string error;
        if (std::shared_ptr<const T> one = decode(entry.name, entry.bytes, error))
        {
            loaded.push_back(std::move(one));
        }
        else
        {
            Log::Error(fmt::format("Resources--skipped {} \"{}/{}\": {}", what, folder, entry.name, error));
        }
    }
    return loaded;
}

} // namespace

// Kind, size limit and decoder belong together and must match those of the folder load below, or a
// sound could load one way and fail the other.
template <>
std::shared_ptr<const AudioClip> Resources::LoadAs<AudioClip>(std::string_view path)
{
    return LoadDecoded<AudioClip>(path, ResourceKind::Sound, AudioClip::MaxBytes, "sound", &AudioClip::DecodeWav);
}

template <>
std::vector<std::shared_ptr<const AudioClip>> Resources::LoadAll<AudioClip>(std::string_view folder)
{
    return LoadAllDecoded<AudioClip>(folder, ResourceKind::Sound, AudioClip::MaxBytes, "sound", &AudioClip::DecodeWav);
}

template <>
std::shared_ptr<const Material> Resources::LoadAs<Material>(std::string_view path)
{
    return LoadDecoded<Material>(path, ResourceKind::Material, Material::MaxBytes, "material", &Material::Parse);
}

// The result follows name order and may be shorter than the folder, so a position in it does not
// identify a file.
template <>
std::vector<std::shared_ptr<const Material>> Resources::LoadAll<Material>(std::string_view folder)
{
    return LoadAllDecoded<Material>(folder, ResourceKind::Material, Material::MaxBytes, "material", &Material::Parse);
}

} // namespace engine
