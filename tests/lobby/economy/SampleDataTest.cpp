/*
 * Checks that the two shipped JSON files describe one chain: the design table's first row is read
 * as plain JSON, the chain file goes through ChainDouble::ReadConfig, and the results are compared
 * field by field. The second test feeds the same reader broken text and checks its messages.
 * ReadConfig returns something that tests false on failure and reports through two out parameters,
 * the funding list and the error text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/evm/Abi.hpp"
#include "tests/support/SourceFiles.hpp"
#include "tests/support/chain/ChainDouble.hpp"

namespace
{
using testing_support::chain::ChainDouble;

// Only the design side goes through this, because ToString is compared as it comes: an address
// written 0xAB in the row becomes 0xab first.
std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, so each character arrives as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The local chain the servers start and the design data's row 0 name the same chain, token, payment address,
// bank and signing domain, so the shipped client pays and claims on it as it is.
TEST(SampleDataTest, DesignRowZeroAndTheLocalChainAgree)
{
    const nlohmann::json design = nlohmann::json::parse(testing_support::ReadSourceFile("data/config/Config.json"));
    const nlohmann::json& row = design.at("AllConfig").at(0);
    std::vector<ChainDouble::Funding> funding;
    std::string error;
    const auto chain =
        ChainDouble::ReadConfig(testing_support::ReadSourceFile("data/chain/local-chain.json"), funding, error);
    // Fatal, because the comparisons below dereference chain.
    ASSERT_TRUE(chain) << error;
    EXPECT_EQ(chain->ChainId, evm::BigInt(row.at("ChainId").get<std::int64_t>()));
    EXPECT_EQ(row.at("ExchangeChainId"), row.at("ChainId"));
    EXPECT_EQ(chain->Token.ToString(), Lower(row.at("ChargeContractAddress").get<std::string>()));
    EXPECT_EQ(chain->Recipient.ToString(), Lower(row.at("WalletAddress").get<std::string>()));
    EXPECT_EQ(chain->Bank.ToString(), Lower(row.at("ExchangeContractAddress").get<std::string>()));
    EXPECT_EQ(chain->DomainName, row.at("ExchangeDomainName").get<std::string>());
    EXPECT_EQ(chain->DomainVersion, row.at("ExchangeDomainVersion").get<std::string>());
    EXPECT_EQ(row.at("TokenSymbol"), "TKN");
    EXPECT_EQ(row.at("RpcUrl"), "http://127.0.0.1:8545");
    // The ABI is JSON stored inside a JSON string, so it needs a second parse of its own.
    const evm::Abi abi = evm::Abi::Parse(row.at("ChargeContractAbi").get<std::string>());
    ASSERT_TRUE(abi.Ok()) << abi.Error();
    ASSERT_NE(abi.Find("transfer", 2), nullptr);
    EXPECT_EQ(abi.Find("transfer", 2)->Signature(), "transfer(address,uint256)");
    // One entry for the bank above zero is enough; a bank that is absent from the list or listed
    // with 0 fails.
    const bool bankFunded = std::any_of(funding.begin(), funding.end(),
                                        [&](const ChainDouble::Funding& entry)
                                        { return entry.Account == chain->Bank && entry.Tokens.Sign() > 0; });
    EXPECT_TRUE(bankFunded) << "the bank pays claims out of its own tokens";
}

TEST(SampleDataTest, ChainFileErrorsAreNamed)
{
    std::vector<ChainDouble::Funding> funding;
    std::string error;
    EXPECT_FALSE(ChainDouble::ReadConfig("[]", funding, error));
    EXPECT_FALSE(ChainDouble::ReadConfig(R"({"chainId": 1})", funding, error));
    EXPECT_EQ(error, "chain file needs chainId, token, bank, recipient, domainName and domainVersion");
    // All six top-level keys are present, so the missing-key error no longer applies and reading
    // gets as far as the account, whose address has two hex digits instead of forty.
    const std::string base = R"({"chainId": 1, "token": "0x1111111111111111111111111111111111111111",
        "bank": "0x2222222222222222222222222222222222222222", "recipient": "0x3333333333333333333333333333333333333333",
        "domainName": "B", "domainVersion": "1", "accounts": [{"address": "0x12", "tokens": "5"}]})";
    EXPECT_FALSE(ChainDouble::ReadConfig(base, funding, error));
    EXPECT_EQ(error, "chain file account needs an address and non-negative native and tokens");
}

} // namespace
