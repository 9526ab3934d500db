/*
 * Keeps settings in a JSON object in memory and moves them to and from one file. Choosing a folder
 * or file replaces the object through Load, which hands a file it cannot use to SetAside; the
 * getters and setters then touch memory alone, and changes reach the disk only when Save is
 * called. SetAside and Save are linked by m_saveBlocked: if a bad file could not be moved away,
 * Save refuses to write until another Load clears the flag.
 */
#include "platform/engine/StoredSettings.hpp"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/Log.hpp"

namespace engine
{
namespace
{

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Bounds the search in SetAside, so a folder full of earlier set-aside files cannot keep it
// looping without end.
constexpr int MaxAsideNames = 1000;

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

// Renames `from` to `to` unless `to` exists. Returns 0, or the errno of the failure (EEXIST when taken).
int RenameNoReplace(const fs::path& from, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    {
        return 0;
    }
    const int error = errno;
    // Only these two errors mean that the flag or the call is unsupported, so only they lead to
    // the fallback. Any other error, EEXIST included, is the real answer and goes back to the
    // caller.
    if (error != EINVAL && error != ENOSYS)
    {
        return error;
    }
    // The file system cannot refuse to replace: check first (nothing else writes these names).
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link at `to` counts as taken and is not
    // replaced.
    if (fs::exists(fs::symlink_status(to, ec)))
    {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Loops because write may take only part of the data or be interrupted by a signal. On false,
// errno still holds the failure of write, and Save reads it from there.
bool WriteAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Syncs the folder entry itself, so that a rename made in it also survives a power loss. Failures
// are ignored: by then the file's contents are already synced and in place.
void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// Must accept every type that some getter can return, because Load drops whatever this refuses.
bool Readable(const Json& value)
{
    return value.is_string() || value.is_number();
}

} // namespace

StoredSettings::StoredSettings(const std::filesystem::path& folder)
{
    SetPersistentFolder(folder);
}

void StoredSettings::SetPersistentFolder(const std::filesystem::path& folder)
{
    m_folder = folder;
    m_fileName = FileName;
    Load();
}

// A bare name such as "a.json" has no parent path. The folder then becomes ".", since an empty
// folder would mean that no storage is set and Save would write nothing.
void StoredSettings::SetFile(const std::filesystem::path& file)
{
    m_folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    m_fileName = file.filename();
    Load();
}

std::filesystem::path StoredSettings::FilePath() const
{
    if (m_folder.empty())
    {
        return {};
    }
    return m_folder / m_fileName;
}

// Resets the values and the save block before anything can return early, so every outcome other
// than a good file leaves an empty store.
void StoredSettings::Load()
{
    m_values = Json::object();
    m_saveBlocked = false;
    if (m_folder.empty())
    {
        return;
    }
    const fs::path path = FilePath();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because status may set ec for a missing file as well, and a missing file
    // is a normal first run rather than a fault.
    if (status.type() == fs::file_type::not_found)
    {
        return;
    }
    if (ec)
    {
        SetAside("cannot be read (" + ec.message() + ")");
        return;
    }
    if (!fs::is_regular_file(status))
    {
        SetAside("is not a regular file");
        return;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
    {
        SetAside("cannot be read (" + ec.message() + ")");
        return;
    }
    if (size > MaxFileBytes)
    {
        SetAside(fmt::format("is larger than {} bytes", MaxFileBytes));
        return;
    }

    // Read at most one byte past the limit, whatever the size said a moment ago.
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The buffer is one byte longer than the reported size, so a complete read must run into the
    // end of the file. A 10-byte file gets 11 bytes of room: 10 arrive and eof is set. Without eof
    // the text may be cut short and is not parsed.
    if (in.bad() || !in.eof())
    {
        SetAside(in.bad() ? "cannot be read" : fmt::format("is larger than {} bytes", MaxFileBytes));
        return;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    in.close();

    Json document;
    // The parser reports bad syntax as a discarded value. The catch gives the same result for what
    // can still be thrown, such as a failed allocation.
    try
    {
        document = Json::parse(text, nullptr, false);
    }
    catch (const std::exception&)
    {
        document = Json(Json::value_t::discarded);
    }
    if (document.is_discarded())
    {
        SetAside("is not valid JSON");
        return;
    }
    if (!document.is_object())
    {
        SetAside("does not hold a JSON object");
        return;
    }
    // An entry skipped here is also missing from the file after the next Save.
    for (auto& [key, value] : document.items())
    {
        if (Readable(value))
        {
            m_values[key] = std::move(value);
        }
    }
}

void StoredSettings::SetAside(const std::string& reason)
{
    const fs::path path = FilePath();
    // Starting with EEXIST lets the loop run its first round. If ".corrupt-1" is taken, the rename
    // returns EEXIST and ".corrupt-2" is tried; success or any other error ends the search. With
    // every name taken, error stays EEXIST and saving is blocked.
    int error = EEXIST;
    fs::path aside;
    for (int n = 1; n <= MaxAsideNames && error == EEXIST; ++n)
    {
        aside = path;
        aside += ".corrupt-" + std::to_string(n);
        error = RenameNoReplace(path, aside);
    }
    if (error == 0)
    {
        Log::Error(fmt::format("Stored settings file '{}' {}; moved aside to '{}', starting empty", path.string(),
                               reason, aside.string()));
        return;
    }
    m_saveBlocked = true;
    Log::Error(fmt::format("Stored settings file '{}' {}; it could not be moved aside ({}), starting empty and "
                           "not saving over it",
                           path.string(), reason, ErrnoText(error)));
}

// The pointer leads into m_values, so it must not be kept across a setter, a delete or a Load.
const nlohmann::json* StoredSettings::Find(std::string_view key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &*found;
}

MalformedSetting::MalformedSetting(std::string_view key, std::string_view why)
    : std::runtime_error(fmt::format("the stored setting \"{}\" is malformed: {}", key, why))
{
}

bool StoredSettings::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const
{
    std::optional<std::string> text = FindString(key);
    return text ? std::move(*text) : std::string(defaultValue);
}

std::optional<std::string> StoredSettings::FindString(std::string_view key) const
{
    const Json* value = Find(key);
    if (value == nullptr || !value->is_string())
    {
        return std::nullopt;
    }
    return value->get<std::string>();
}

// The unsigned case comes first because the library's is_number_integer is true for unsigned
// numbers too, and the parser stores non-negative integers as unsigned. A stored 3000000000 is
// above 2147483647 and gives the default, and so does 5.0, which is a floating-point number.
std::int32_t StoredSettings::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    if (value->is_number_unsigned())
    {
        const auto number = value->get<std::uint64_t>();
        return number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(number)
                   : defaultValue;
    }
    if (value->is_number_integer())
    {
        const auto number = value->get<std::int64_t>();
        return number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()
                   ? static_cast<std::int32_t>(number)
                   : defaultValue;
    }
    return defaultValue;
}

std::int64_t StoredSettings::GetInt64(std::string_view key, std::int64_t defaultValue) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    if (value->is_number_unsigned())
    {
        const auto number = value->get<std::uint64_t>();
        // Compared while still unsigned: converting first would turn a value above the signed
        // maximum into a negative number that looks valid.
        return number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? static_cast<std::int64_t>(number)
                   : defaultValue;
    }
    if (value->is_number_integer())
    {
        return value->get<std::int64_t>();
    }
    return defaultValue;
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return defaultValue;
    }
    // Integers need no range check, since even the largest 64-bit value lies within float range.
    // They may lose precision, though: 16777217 becomes 16777216.
    if (value->is_number_unsigned())
    {
        return static_cast<float>(value->get<std::uint64_t>());
    }
    if (value->is_number_integer())
    {
        return static_cast<float>(value->get<std::int64_t>());
    }
    if (value->is_number_float())
    {
        const auto number = value->get<double>();
        // The check must come before the cast, because converting a double outside the float range
        // is undefined. A stored 1e39 therefore gives the default.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(FLT_MAX))
        {
            return defaultValue;
        }
        return static_cast<float>(number);
    }
    return defaultValue;
}

// Like the other setters, this creates the key or replaces its old value whatever type that had,
// and leaves the file alone.
void StoredSettings::SetString(std::string_view key, std::string_view value)
{
    m_values[std::string(key)] = std::string(value);
}

void StoredSettings::SetInt(std::string_view key, std::int32_t value)
{
    m_values[std::string(key)] = value;
}

void StoredSettings::SetInt64(std::string_view key, std::int64_t value)
{
    m_values[std::string(key)] = value;
}

void StoredSettings::SetFloat(std::string_view key, float value)
{
    // Every float converts to double exactly, so a finite value comes back unchanged when GetFloat
    // narrows it again.
    m_values[std::string(key)] = static_cast<double>(value);
}

void StoredSettings::DeleteKey(std::string_view key)
{
    const auto found = m_values.find(key);
    if (found != m_values.end())
    {
        m_values.erase(found);
    }
}

// Clears memory only. The file keeps its entries until Save, and a save block stays in force.
void StoredSettings::DeleteAll()
{
    m_values = Json::object();
}

std::string StoredSettings::ToJson() const
{
    // Invalid UTF-8 in a stored string is replaced rather than failing the whole text.
    return m_values.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool StoredSettings::Save()
{
    if (m_folder.empty())
    {
        return false;
    }
    const fs::path path = FilePath();
    if (m_saveBlocked)
    {
        Log::Error(
            fmt::format("Stored settings not saved: '{}' could not be moved aside and would be lost", path.string()));
        return false;
    }
    // The text is built and measured before the disk is touched, so a store that is too large
    // leaves the existing file as it was.
    const std::string text = ToJson();
    if (text.size() > MaxFileBytes)
    {
        Log::Error(fmt::format("Stored settings not saved: {} bytes is more than the {} a settings file may hold",
                               text.size(), MaxFileBytes));
        return false;
    }

    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec)
    {
        Log::Error(fmt::format("Stored settings could not be saved to '{}': {}", path.string(), ec.message()));
        return false;
    }
    fs::path temp = path;
    temp += ".tmp";
    // The mode lets only the owner read and write a newly created file. O_TRUNC clears what an
    // interrupted save may have left under the temporary name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        Log::Error(fmt::format("Stored settings could not be saved to '{}': {}", path.string(), ErrnoText(errno)));
        return false;
    }
    int error = 0;
    // The data must be on disk before the rename below; otherwise a crash could leave the final
    // name pointing at an incomplete file. errno is copied at once, because close may overwrite
    // it.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0)
    {
        error = errno;
    }
    // Runs on failure too, so the descriptor is not leaked, but an earlier error is kept as the
    // one to report.
    if (::close(fd) != 0 && error == 0)
    {
        error = errno;
    }
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        error = errno;
    }
    if (error != 0)
    {
        ::unlink(temp.c_str());
        Log::Error(fmt::format("Stored settings could not be saved to '{}': {}", path.string(), ErrnoText(error)));
        return false;
    }
    SyncFolder(m_folder);
    return true;
}

} // namespace engine
