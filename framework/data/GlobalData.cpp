/*
 * Loads the design data into the shared Table: fetch the asset, check the header, read the body,
 * then swap in the new rows.
 */
#include "framework/data/GlobalData.hpp"

#include <string>
#include <utility>

#include "framework/core/Errors.hpp"
#include "platform/engine/Resources.hpp"

namespace kest::table
{

void GlobalData::LoadConfig()
{
    const std::optional<std::string> bytes = engine::Resources::Load(ConfigAsset);
    if (!bytes)
    {
        throw mox::Error("Config asset missing");
    }
    LoadConfig(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

void GlobalData::LoadConfig(std::span<const std::uint8_t> bytes)
{
    DataReader reader(bytes);
    // Must precede the body, since each row's sub-reader copies this setting when it is made.
    // Header strings are read raw and ignore it.
    reader.ConvertNewLine(true);
    const FileState state = reader.ReadHeader(DesignCombine::GetBuildID());
    if (state != FileState::OK)
    {
        throw mox::Error("Config header invalid: " + std::string(FileStateName(state)));
    }
    // Read into a fresh set of tables; Table takes them over only when the whole body was read.
    DesignCombine loaded;
    DesignCombine::Deserialize(loaded, reader);
    // From here on, references to rows of the previous load are invalid.
    Table.Clear();
    Table.AllConfig = std::move(loaded.AllConfig);
    Table.SkinShop = std::move(loaded.SkinShop);
    Table.Language = std::move(loaded.Language);
}

} // namespace kest::table
