/*
 * Runs the client's start-up on a settings file in the fixture's folder and checks which server
 * addresses it took and which entries it logged as errors. The address settings are shared by the
 * whole process, so the teardown puts the defaults back.
 */
#include <string>

#include "lobby/login/AddressSettings.hpp"
#include "tests/app/startup/StartupFixture.hpp"

namespace
{

using startup_tests::StartupFixture;

class WalletStartupTest : public StartupFixture
{
protected:
    void TearDown() override
    {
        client::AddressSettings::Current() = client::AddressSettings{};
        StartupFixture::TearDown();
    }
};

TEST_F(WalletStartupTest, TheStartUpReadsTheServerAddressesAndTheWalletKit)
{
    // GamePort is text instead of a number: the run still returns 0, the game address pairs the
    // login host with port 10300, and one error names the key.
    folder.WriteFile("settings.json", R"({"LoginServerHost":"login.test","LoginPort":2105,"GamePort":"x"})");
    client::ClientOptions options = Options(3);
    options.settings = folder / "settings.json";
    EXPECT_EQ(Run(options), 0);
    EXPECT_EQ(client::AddressSettings::Current().LoginAddress(), "login.test:2105");
    EXPECT_EQ(client::AddressSettings::Current().GameAddress(), "login.test:10300");
    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_NE(log.Errors()[0].find("GamePort"), std::string::npos);

    // Cleared so that the single error counted below belongs to the second run alone.
    log.Clear();
    folder.WriteFile("settings.json", R"({"WalletKit":"remote"})");
    EXPECT_EQ(Run(options), 0) << "the client still starts";
    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_NE(log.Errors()[0].find("WalletKit names no wallet kit"), std::string::npos);
}

} // namespace
