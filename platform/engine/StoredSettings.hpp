#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine
{

// A stored setting that is present but can not be used. Its text names the setting and says why, never the value
// (a setting may hold a key): the stored setting "<key>" is malformed: <why>
class MalformedSetting : public std::runtime_error
{
public:
    MalformedSetting(std::string_view key, std::string_view why);
};

// Small values kept between runs, by key, in one JSON file "settings.json" (an object of key -> value) inside
// the persistent folder, or in a file named by SetFile.
//
// - Until a folder is set the values live in memory only and Save writes nothing (returns false).
// - Setting the folder loads its file at once; values set before are dropped. A missing file is an empty store.
//   A file that cannot be read, is larger than MaxFileBytes or is not a JSON object writes one error line, is
//   renamed aside to "settings.json.corrupt-<n>" (the lowest free n, so nothing earlier is overwritten) and the
//   store starts empty. Entries no getter can read (arrays, objects, booleans, null) are not kept.
// - Save writes "settings.json.tmp", syncs it to disk and renames it over "settings.json", so the file is
//   always either the old or the new whole. A store whose text would exceed MaxFileBytes is not saved (one
//   error line): the next run could not load it.
//
// Reading with the wrong type returns the default: GetString reads strings only; GetInt integers that fit in
// 32 bits; GetInt64 integers that fit in 64 signed bits; GetFloat any number, converted to float (an integer
// too, a value beyond the float range gives the default). A non-finite float is not representable in the file:
// it reads back as the default after a reload.
//
// Main thread only.
class StoredSettings
{
public:
    static constexpr std::uintmax_t MaxFileBytes = 1U << 20;
    static constexpr std::string_view FileName = "settings.json";

    StoredSettings() = default;
    explicit StoredSettings(const std::filesystem::path& folder);

    void SetPersistentFolder(const std::filesystem::path& folder);
    // The same with a file of another name: the folder is the file's own (the working folder when it names none).
    void SetFile(const std::filesystem::path& file);
    const std::filesystem::path& PersistentFolder() const { return m_folder; }
    // The settings file's path; empty while no folder is set.
    std::filesystem::path FilePath() const;

    bool HasKey(std::string_view key) const;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored text; none when the key is missing or holds another type.
    std::optional<std::string> FindString(std::string_view key) const;
    // A text setting that start-up can not do without in good form: the value `parse` gives for the stored text
    // (`parse(text, why)` returns an optional value, or none with `why` set); none when the key is absent.
    // Raises MalformedSetting when the stored value is not a text or `parse` refuses it.
    template <class Parse>
    auto ReadSetting(std::string_view key, Parse&& parse) const
        -> std::invoke_result_t<Parse, std::string_view, std::string&>
    {
        if (!HasKey(key))
        {
            return std::nullopt;
        }
        const std::optional<std::string> text = FindString(key);
        if (!text)
        {
            throw MalformedSetting(key, "not a text");
        }
        std::string why;
        auto value = parse(std::string_view(*text), why);
        if (!value)
        {
            throw MalformedSetting(key, why);
        }
        return value;
    }

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0F) const;

    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetInt64(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to the folder's file; false (with one error line) when it could not. Without a folder it
    // writes nothing and returns false.
    bool Save();

    std::size_t Count() const { return m_values.size(); }
    // The store as the text Save writes.
    std::string ToJson() const;

private:
    void Load();
    void SetAside(const std::string& reason);
    const nlohmann::json* Find(std::string_view key) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_fileName{FileName};
    nlohmann::json m_values = nlohmann::json::object();
    // Set when a bad file could not be moved aside: saving would overwrite it.
    bool m_saveBlocked = false;
};

} // namespace engine
