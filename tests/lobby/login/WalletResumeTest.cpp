/*
 * Runs the wallet resume by hand through a static connector pointer and a replaceable callback in
 * the lobby services. The fake connector stores the completion instead of calling it, so a test
 * can look at the task while it is pending and then finish it. Both the pointer and the callback
 * outlive a single test, so the fixture clears the one and puts back the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lobby/login/LoginView.hpp"
#include "net/messaging/GameMessenger.hpp"
#include "net/messaging/LobbyServices.hpp"

namespace
{
using kest::messenger::GameMessenger;
using kest::messenger::LobbyServices;

// Answers each resume when the test says so.
class FakeConnector final : public wallet::IConnector
{
public:
    bool IsAccountConnected() const override { return false; }
    void ResumeSession(wallet::Completion<bool> done) override
    {
        ++resumes;
        // A second resume would replace a completion that is still waiting, so the tests also
        // check the count.
        answer = std::move(done);
    }
    void Disconnect(wallet::Completion<void> done) override { done(wallet::Result<void>::Success()); }
    std::shared_ptr<wallet::ConnectionProposal> Connect() override { return nullptr; }

    int resumes = 0;
    wallet::Completion<bool> answer;
};

// The game connection's wallet resume, started by hand, through the seam the application installs.
class WalletResumeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the next line replaces it; otherwise TearDown would put the test's own
        // lambda back.
        saved = LobbyServices::Current().ResumeWalletPairing;
        LobbyServices::Current().ResumeWalletPairing = [] { return client::LoginView::ResumeConnectorSession(); };
    }
    void TearDown() override
    {
        client::LoginView::Connector.reset();
        LobbyServices::Current().ResumeWalletPairing = saved;
    }

    decltype(LobbyServices::ResumeWalletPairing) saved;
};

TEST_F(WalletResumeTest, AsksTheConnectorOnceAndEndsWhateverTheAnswer)
{
    for (bool resumed : {true, false})
    {
        auto connector = std::make_shared<FakeConnector>();
        client::LoginView::Connector = connector;
        client::Task<> routine = GameMessenger::ResumeWalletPairing();
        EXPECT_EQ(connector->resumes, 1);
        EXPECT_FALSE(routine.IsCompleted()) << "it waits for the answer";

        // The connector it asked is the one that answers, even once the login view let go of it.
        client::LoginView::Connector.reset();
        // The local shared_ptr keeps the fake alive after the reset, so its stored completion can
        // still be called.
        connector->answer(wallet::Result<bool>::Success(resumed));
        EXPECT_TRUE(routine.IsCompleted()) << resumed;
        EXPECT_FALSE(routine.IsFaulted()) << resumed;
        EXPECT_EQ(connector->resumes, 1);
    }
}

TEST_F(WalletResumeTest, EndsAtOnceWithoutAConnectorOrASeam)
{
    client::Task<> withoutConnector = GameMessenger::ResumeWalletPairing();
    EXPECT_TRUE(withoutConnector.IsCompleted());
    EXPECT_FALSE(withoutConnector.IsFaulted());

    LobbyServices::Current().ResumeWalletPairing = nullptr;
    // A connector is present here, so a count of 0 shows that the null callback alone stopped the
    // resume.
    client::LoginView::Connector = std::make_shared<FakeConnector>();
    client::Task<> withoutSeam = GameMessenger::ResumeWalletPairing();
    EXPECT_TRUE(withoutSeam.IsCompleted());
    EXPECT_EQ(static_cast<FakeConnector&>(*client::LoginView::Connector).resumes, 0);
}

} // namespace
