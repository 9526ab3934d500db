#pragma once

// The design-data reader under arbitrary bytes. Byte 0 picks the path: even, the whole file through
// GlobalData::LoadConfig (header and digest checked); odd, the body alone (so the fuzzer gets past the digest),
// with ConvertNewLine from bit 1. Every input either reads or raises mox::Error, and a failed load leaves the
// tables as they were.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/core/Errors.hpp"
#include "framework/data/GlobalData.hpp"

namespace fuzz_targets
{

inline std::string RunConfigInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0)
    {
        return {};
    }
    using kest::table::GlobalData;
    const std::span<const std::uint8_t> data(bytes + 1, size - 1);
    if ((bytes[0] & 1u) != 0)
    {
        kest::table::DataReader reader(data);
        reader.ConvertNewLine((bytes[0] & 2u) != 0);
        kest::table::DesignCombine tables;
        try
        {
            kest::table::DesignCombine::Deserialize(tables, reader);
        }
        catch (const mox::Error&)
        {
        }
        if (reader.Position() < 0 || reader.Position() > static_cast<std::int64_t>(data.size()))
        {
            return "position outside the bytes";
        }
        return {};
    }
    GlobalData::Table.Clear();
    GlobalData::Table.SkinShop.emplace_back().ID = 77;
    try
    {
        GlobalData::LoadConfig(data);
    }
    catch (const mox::Error&)
    {
        if (GlobalData::Table.SkinShop.size() != 1 || GlobalData::Table.SkinShop[0].ID != 77 ||
            !GlobalData::Table.AllConfig.empty() || !GlobalData::Table.Language.empty())
        {
            return "a failed load changed the tables";
        }
    }
    return {};
}

} // namespace fuzz_targets
