#include "tests/support/ClientSkinShop.hpp"

#include <nlohmann/json.hpp>

#include "tests/support/SourceFiles.hpp"

namespace testing_support
{

std::vector<kest::table::SkinShopDefine> ClientSkinShop()
{
    std::vector<kest::table::SkinShopDefine> rows;
    const nlohmann::json client = nlohmann::json::parse(ReadSourceFile("data/config/Client.json"));
    for (const nlohmann::json& skin : client.at("SkinShop"))
    {
        kest::table::SkinShopDefine row;
        row.ID = skin.at("ID").get<std::int32_t>();
        row.Cost = skin.at("Cost").get<std::int32_t>();
        row.BodyName = skin.at("BodyName").get<std::string>();
        row.HeadName = skin.at("HeadName").get<std::string>();
        rows.push_back(row);
    }
    return rows;
}

} // namespace testing_support
