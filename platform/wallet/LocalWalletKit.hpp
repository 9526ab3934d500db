#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/StoredSettings.hpp"
#include "platform/engine/SyncContext.hpp"
#include "platform/evm/SecretKey.hpp"
#include "platform/http/Client.hpp"
#include "platform/wallet/IWalletKit.hpp"

namespace wallet
{

// The wallet kit that runs inside the client: a wallet of its own with a real secp256k1 key, which pairs after a
// few frames, approves a deep link after a few more and signs personal messages (EIP-191, recoverable, low s).
// The key is 32 random bytes in its key file (mode 0600, made on first use); an approved pairing is kept in the
// session file, which a resume reads back. The registry is fetched over plain HTTP. Knobs make each failure the
// login flows handle. Main thread, apart from the HTTP worker; completions are posted to the given context.
class LocalWalletKit final : public IWalletKit, public ICoreClient
{
public:
    static constexpr std::string_view KeyFileSetting = "LocalWallet.KeyFile";
    static constexpr std::string_view PairFramesSetting = "LocalWallet.PairFrames";
    static constexpr std::string_view ApproveFramesSetting = "LocalWallet.ApproveFrames";
    static constexpr std::string_view RegistryUrlSetting = "LocalWallet.RegistryUrl";
    static constexpr std::string_view DefaultRegistryUrl = "http://127.0.0.1:10107/wallets";
    static constexpr std::string_view KeyFileName = "wallet.key";
    static constexpr std::string_view SessionFileName = "wallet-session.json";

    struct Settings
    {
        std::filesystem::path KeyFile;
        std::filesystem::path SessionFile;
        int PairFrames = 3;
        int ApproveFrames = 30;
        std::string RegistryUrl = std::string(DefaultRegistryUrl);
    };
    // The settings from the stored ones, files under `persistent` by default; a value of the wrong type or out of
    // range writes one error line naming its key and leaves the default.
    static Settings ReadSettings(const engine::StoredSettings& stored, const std::filesystem::path& persistent);

    // What the kit does wrong on purpose (tests and local runs).
    struct Knobs
    {
        std::optional<std::string> FailInitialize;
        bool NoConnector = false;
        // Resume answers with this failure (the session store cannot be read).
        std::optional<std::string> FailResume;
        std::optional<std::string> FailAccount;
        // The chain switch fails; or the wallet's user declines it (the account stays where it is).
        std::optional<std::string> FailChainSwitch;
        bool RefuseChainSwitch = false;
        // The chain the wallet approves on; default the active chain.
        std::optional<std::string> ApproveOnChain;
        bool NeverPair = false;
        bool NeverApprove = false;
        std::optional<std::string> FailSign;
        bool EmptySignature = false;
        std::optional<std::string> FailDisconnect;
    };

    LocalWalletKit(Settings settings, engine::SyncContext& completions);
    ~LocalWalletKit() override;

    // Advances the pairing and the approval by one frame (the launcher calls it every frame).
    void OnFrame();

    Knobs& GetKnobs() { return m_knobs; }
    const Settings& GetSettings() const { return m_settings; }
    // The wallet app drops the session: the core client's SessionDisconnected, the stored session gone.
    void DropSessionFromWallet();
    // The signing client reports a connection error, on a thread of its own when asked (joined before return).
    void RaiseConnectionError(bool fromAnotherThread);
    // Chain references the EVM client was rebuilt for, in order.
    const std::vector<std::string>& RebuiltEvmClients() const { return m_rebuilt; }
    std::size_t ChainSwitches() const { return m_chainSwitches; }
    std::size_t AccountReads() const { return m_accountReads; }

    // IWalletKit
    bool IsInitialized() const override { return m_initialized; }
    void Initialize(KitConfig config, Completion<void> done) override;
    ICoreClient& Core() override { return *this; }
    bool IsAccountConnected() const override { return m_account.has_value(); }
    void GetAccount(Completion<Account> done) override;
    void Disconnect(Completion<void> done) override;
    void SetActiveChain(const ChainInfo& chain, Completion<void> done) override;
    std::shared_ptr<IConnector> GetConnector(ConnectorKind kind) override;
    void GetWallets(int page, int count, std::function<void(RegistryResponse)> done) override;
    void OpenSessionProposalDeepLink(const WalletEntry& wallet, const std::string& pairingAddress) override;
    void PersonalSign(std::string message, Completion<std::string> done) override;
    void WriteContract(ContractWrite call, Completion<std::string> done) override;
    bool EvmServiceIsClientBased() const override { return true; }
    void RebuildEvmClient(const std::string& chainReference) override;

    // ICoreClient
    std::string ActiveChainId() const override { return m_activeChain; }
    bool IsConnected() const override { return m_sessionOpen; }
    void TryResumeSession(Completion<bool> done) override;

private:
    class Connector;

    template <class T>
    void Complete(Completion<T> done, Result<T> result);
    // Loads the key file, or makes it when there is none; the failure text otherwise.
    std::optional<std::string> LoadOrCreateKey();
    bool ResumeStored();
    void Approve();
    void EndSession(Completion<void> done);

    Settings m_settings;
    engine::SyncContext& m_completions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    http::Client m_http;
    Knobs m_knobs;
    evm::SecretKey m_key;
    std::string m_address;
    bool m_initialized = false;
    std::string m_activeChain;
    bool m_sessionOpen = false;
    std::optional<Account> m_account;
    std::shared_ptr<Connector> m_connector;
    std::shared_ptr<ConnectionProposal> m_proposal;
    int m_pairCountdown = -1;
    int m_approveCountdown = -1;
    std::vector<std::string> m_rebuilt;
    std::size_t m_chainSwitches = 0;
    std::size_t m_accountReads = 0;
};

} // namespace wallet
