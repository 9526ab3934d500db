#pragma once

#include <vector>

#include "framework/data/SkinShopDefine.hpp"

namespace testing_support
{

// The client's SkinShop rows, in order, from data/config/Client.json of the source tree.
std::vector<kest::table::SkinShopDefine> ClientSkinShop();

} // namespace testing_support
