/*
 * Keeps one process-wide kit pointer behind WalletKit and turns a registry body into a page.
 * Faults in the body's shape come back as a Failure with a text, not as exceptions. A body without
 * an answer is a Success holding nullopt, so a caller tests the result first and then the
 * optional.
 */
#include "platform/wallet/IWalletKit.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/Text.hpp"

namespace wallet
{
namespace
{
IWalletKit*& CurrentKit()
{
    // Not owned: SetCurrent just overwrites the pointer, so the installer keeps the kit alive
    // while it is installed.
    static IWalletKit* kit = nullptr;
    return kit;
}
} // namespace

IWalletKit* WalletKit::Current()
{
    return CurrentKit();
}

void WalletKit::SetCurrent(IWalletKit* kit)
{
    CurrentKit() = kit;
}

Result<std::optional<WalletPage>> IWalletKit::ParseWalletPage(std::string_view body)
{
    using Parsed = Result<std::optional<WalletPage>>;
    const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded())
    {
        // An empty text is also discarded by the parser, so blank bodies are told from broken ones
        // here.
        if (engine::Trim(body).empty())
        {
            return Parsed::Success(std::nullopt);
        }
        return Parsed::Failure("Wallet registry answer is not JSON");
    }
    if (json.is_null())
    {
        return Parsed::Success(std::nullopt);
    }
    if (!json.is_object())
    {
        return Parsed::Failure("Wallet registry answer is not an object");
    }
    WalletPage page;
    if (const auto count = json.find("count"); count != json.end() && !count->is_null())
    {
        if (!count->is_number_integer())
        {
            return Parsed::Failure("Wallet registry count is not an integer");
        }
        page.Count = count->get<std::int64_t>();
    }
    const auto data = json.find("data");
    if (data == json.end() || data->is_null())
    {
        // Data stays none here, while "data": [] gives an empty list through the emplace below.
        return Parsed::Success(page);
    }
    if (!data->is_array())
    {
        return Parsed::Failure("Wallet registry data is not a list");
    }
    page.Data.emplace();
    for (const nlohmann::json& item : *data)
    {
        if (!item.is_object())
        {
            return Parsed::Failure("Wallet registry entry is not an object");
        }
        WalletEntry entry;
        // Both fields are optional: {"id":"a"} gives an entry with an empty Name, but {"id":5}
        // fails the whole page.
        for (const auto& [key, into] : {std::pair{"id", &entry.Id}, std::pair{"name", &entry.Name}})
        {
            const auto field = item.find(key);
            if (field == item.end() || field->is_null())
            {
                continue;
            }
            if (!field->is_string())
            {
                return Parsed::Failure("Wallet registry entry field is not a text");
            }
            *into = field->get<std::string>();
        }
        page.Data->push_back(std::move(entry));
    }
    return Parsed::Success(page);
}

} // namespace wallet
