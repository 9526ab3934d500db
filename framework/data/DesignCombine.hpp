#pragma once

#include <string_view>
#include <vector>

#include "framework/data/AllConfigDefine.hpp"
#include "framework/data/DataReader.hpp"
#include "framework/data/LanguageDefine.hpp"
#include "framework/data/SkinShopDefine.hpp"

namespace kest::table
{

// The three tables of the design data, as lists of rows in file order.
class DesignCombine
{
public:
    // The tags of a row of each table in the body.
    static constexpr std::int32_t AllConfigTag = MakeTag(TypeCode::Struct, 0);
    static constexpr std::int32_t SkinShopTag = MakeTag(TypeCode::Struct, 1);
    static constexpr std::int32_t LanguageTag = MakeTag(TypeCode::Struct, 2);

    std::vector<AllConfigDefine> AllConfig;
    std::vector<SkinShopDefine> SkinShop;
    std::vector<LanguageDefine> Language;

    // The build id of the table definition this client reads.
    static std::string_view GetBuildID();
    // The first AllConfig row; mox::ArgumentOutOfRange when the table is empty.
    const AllConfigDefine& GetAllConfig() const;
    void Clear();

    // The body: rows until fewer than 4 bytes remain. An unknown tag of a known type code is skipped with its
    // payload; any other fails with "Out of struct bound".
    static void Deserialize(DesignCombine& ins, DataReader& reader);
    static void Deserialize(AllConfigDefine& ins, DataReader& reader);
    static void Deserialize(SkinShopDefine& ins, DataReader& reader);
    static void Deserialize(LanguageDefine& ins, DataReader& reader);

    // The cached handlers bound to the Deserialize routines, made on first request.
    static const DeserializeHandler<DesignCombine>& DesignCombineDeserializeHandler();
    static const DeserializeHandler<AllConfigDefine>& AllConfigDefineDeserializeHandler();
    static const DeserializeHandler<SkinShopDefine>& SkinShopDefineDeserializeHandler();
    static const DeserializeHandler<LanguageDefine>& LanguageDefineDeserializeHandler();
};

} // namespace kest::table
