#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/wallet/ChainInfo.hpp"
#include "platform/wallet/Event.hpp"
#include "platform/wallet/Result.hpp"

namespace wallet
{

// The connected wallet's account: its address and the id of the chain it is on ("eip155:42161").
struct Account
{
    std::string Address;
    std::string ChainId;
};

// Gives the connected account to a completion (the account-connected event carries one).
using AccountGetter = std::function<void(Completion<Account>)>;

// One entry of the wallet registry.
struct WalletEntry
{
    std::string Id;
    std::string Name;
};

// One page of the registry: `{"count": N, "data": [{"id": ..., "name": ...}, ...]}`; Data is none when the
// answer has no entry list.
struct WalletPage
{
    std::int64_t Count = 0;
    std::optional<std::vector<WalletEntry>> Data;
};

// What a registry request gave: whether it succeeded, its error text, and its body (kept on an error status).
struct RegistryResponse
{
    bool Ok = false;
    std::string Error;
    std::string Body;
};

struct KitConfig
{
    std::vector<ChainInfo> SupportedChains;
};

// A contract call the wallet signs and sends; its completion gets the transaction hash.
struct ContractWrite
{
    std::string ContractAddress;
    std::string Abi;
    std::string Method;
    std::vector<std::string> Arguments;
    std::string ValueWei;
    std::int64_t GasLimit = 0;
};

// A pairing in progress: its pairing address (empty until it is ready) and whether the wallet approved it.
// Written by the kit on the main thread. The pairing address is a secret: never logged.
struct ConnectionProposal
{
    std::string PairingAddress;
    bool Connected = false;
};

enum class ConnectorKind
{
    WalletConnect,
};

// A connector of the kit: pairs with a wallet app, resumes the stored session, disconnects. Main thread.
class IConnector
{
public:
    virtual ~IConnector() = default;

    virtual bool IsAccountConnected() const = 0;
    // Answers whether the stored session was resumed; a resumed session raises AccountConnected first.
    virtual void ResumeSession(Completion<bool> done) = 0;
    virtual void Disconnect(Completion<void> done) = 0;
    // Starts a pairing; its proposal gets a pairing address once the kit has one.
    virtual std::shared_ptr<ConnectionProposal> Connect() = 0;
};

// The session client under the kit.
class ICoreClient
{
public:
    virtual ~ICoreClient() = default;

    // "<namespace>:<reference>" of the chain the client works on; empty before one is set.
    virtual std::string ActiveChainId() const = 0;
    virtual bool IsConnected() const = 0;
    virtual void Disconnect(Completion<void> done) = 0;
    virtual void TryResumeSession(Completion<bool> done) = 0;

    Event<> SessionConnected;
    Event<> SessionDisconnected;
};

// The wallet-connection kit the client signs in and pays through. Every call is made on the main thread and
// every completion runs there; events are raised on the main thread except ConnectionErrored, which may come
// from any thread.
class IWalletKit
{
public:
    virtual ~IWalletKit() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(KitConfig config, Completion<void> done) = 0;
    virtual ICoreClient& Core() = 0;

    virtual bool IsAccountConnected() const = 0;
    virtual void GetAccount(Completion<Account> done) = 0;
    // Ends the wallet session (the core client's SessionDisconnected follows).
    virtual void Disconnect(Completion<void> done) = 0;
    virtual void SetActiveChain(const ChainInfo& chain, Completion<void> done) = 0;
    // Null when the kit has no such connector.
    virtual std::shared_ptr<IConnector> GetConnector(ConnectorKind kind) = 0;

    // One page (from 1) of `count` registry entries.
    virtual void GetWallets(int page, int count, std::function<void(RegistryResponse)> done) = 0;
    // Opens the wallet app of the entry on the pairing; the wallet's approval raises AccountConnected.
    virtual void OpenSessionProposalDeepLink(const WalletEntry& wallet, const std::string& pairingAddress) = 0;
    // "0x" and 130 hexadecimal digits; the connected wallet signs the text as a personal message.
    virtual void PersonalSign(std::string message, Completion<std::string> done) = 0;
    virtual void WriteContract(ContractWrite call, Completion<std::string> done) = 0;
    virtual bool EvmServiceIsClientBased() const = 0;
    virtual void RebuildEvmClient(const std::string& chainReference) = 0;

    Event<AccountGetter> AccountConnected;
    // The signing client's session-connected event.
    Event<> SignSessionConnected;
    // Any thread.
    Event<std::string> ConnectionErrored;

    // A registry page from its body: a failure when the body is no JSON or its fields have the wrong types;
    // none when it holds no answer (empty, blanks or null); a page otherwise.
    static Result<std::optional<WalletPage>> ParseWalletPage(std::string_view body);
};

// The kit of this run, installed by the launcher; null when there is none. Main thread.
class WalletKit
{
public:
    static IWalletKit* Current();
    static void SetCurrent(IWalletKit* kit);
};

} // namespace wallet
