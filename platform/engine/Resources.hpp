#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class AudioClip;
class Image;
struct Material;
class ObjectTemplate;
class Sprite;

// The kinds of resource that are loaded by kind: each is a file of the kind's extension.
enum class ResourceKind : std::uint8_t
{
    // "<path>.json": an object template (see OBJECTS.md); never a "<path>.sprite.json".
    Template,
    // "<path>.sprite.json": a sprite description (Sprite); its pixels are "<path>.png" beside it.
    Sprite,
    // "<path>.png": a picture (Image).
    Picture,
    // "<path>.wav": a sound (AudioClip).
    Sound,
    // "<path>.mat.json": a material (Material).
    Material,
    // "<path>.ttf" and "<path>.ttc": font files (TrueType, and collections).
    FontFile,
    FontCollection,
};

// One resource of a folder: its name (the file name without the kind's extension) and its bytes.
struct ResourceEntry
{
    std::string name;
    std::string bytes;
};

// The built-in resource store: files below one root folder plus entries held in memory (tests, tools). A resource
// is named by its path without extension ("UI/Atlas/Main"); Load tries ".json", ".bytes" and ".txt" in that order,
// the memory entries first; the loads by kind read only the kind's extension. Paths are relative, '/'-separated
// and may not climb: a path with a ".." part, a leading '/', a backslash or a NUL is refused with one error line.
// Any thread may call it.
class Resources
{
public:
    // The largest resource Load reads; a bigger file is refused with one error line.
    static constexpr std::size_t MaxResourceBytes = 64u * 1024u * 1024u;
    // LoadAll takes at most this many names of a folder.
    static constexpr std::size_t MaxFolderEntries = 4096;

    static void SetRootFolder(std::filesystem::path folder);
    static std::filesystem::path RootFolder();

    // Adds or replaces an entry held in memory, under its full file name ("UI/Atlas/Main.json").
    static void AddMemoryEntry(std::string fileName, std::string bytes);
    static void ClearMemoryEntries();

    // The bytes of the resource, or none when it is missing, refused or unreadable.
    static std::optional<std::string> Load(std::string_view path);

    // The bytes of `path` plus the kind's extension (memory first, then the file), or none with `error` saying
    // why ("no such resource", "unsafe path", "over N bytes", "can not read"); nothing is logged.
    static std::optional<std::string> Load(std::string_view path, ResourceKind kind, std::size_t maxBytes,
                                           std::string& error);
    // The resources of that kind directly in `folder` (not below it): each name once, the memory entry before
    // the file of the same name, in byte-wise name order. An unsafe folder gives nothing and one error line; a
    // folder of more than MaxFolderEntries names gives the first of them in that order and one error line; an
    // entry over `maxBytes` or unreadable is skipped with one error line naming it.
    static std::vector<ResourceEntry> LoadAll(std::string_view folder, ResourceKind kind, std::size_t maxBytes);

    // Typed loads: a template (Template), a sprite (Sprite, with the pixels of its picture when there is one), a
    // picture (Image), a sound (AudioClip) or a material (Material). Load gives none with one error line; LoadAll skips
    // an entry that does not decode, naming it.
    template <class T>
    static std::shared_ptr<const T> LoadAs(std::string_view path);
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder);

    // The sprite with the pixels of "<path>.png" when that picture exists (a picture that does not decode is
    // named in one error line and the sprite stays without pixels).
    static std::shared_ptr<const Sprite> WithPixels(std::shared_ptr<const Sprite> sprite, std::string_view path);

    // Whether the path has the allowed form (see above).
    static bool IsSafePath(std::string_view path);
};

template <>
std::shared_ptr<const ObjectTemplate> Resources::LoadAs<ObjectTemplate>(std::string_view path);
template <>
std::shared_ptr<const Sprite> Resources::LoadAs<Sprite>(std::string_view path);
template <>
std::vector<std::shared_ptr<const ObjectTemplate>> Resources::LoadAll<ObjectTemplate>(std::string_view folder);
template <>
std::vector<std::shared_ptr<const Sprite>> Resources::LoadAll<Sprite>(std::string_view folder);
template <>
std::shared_ptr<const Image> Resources::LoadAs<Image>(std::string_view path);
template <>
std::shared_ptr<const AudioClip> Resources::LoadAs<AudioClip>(std::string_view path);
template <>
std::vector<std::shared_ptr<const AudioClip>> Resources::LoadAll<AudioClip>(std::string_view folder);
template <>
std::shared_ptr<const Material> Resources::LoadAs<Material>(std::string_view path);
template <>
std::vector<std::shared_ptr<const Material>> Resources::LoadAll<Material>(std::string_view folder);

} // namespace engine
