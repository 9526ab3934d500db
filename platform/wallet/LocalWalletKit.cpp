/*
 * Plays the wallet inside the process: it signs with a key kept in a local file and approves
 * pairings itself, timed by frame countdowns. Initialize comes first, as it sets the key and
 * address that approval, resuming and signing use. Connect then arms the pairing countdown,
 * OnFrame publishes the pairing address, OpenSessionProposalDeepLink with that address arms the
 * approval, and Approve opens the account, saves the session and raises the events. Kit results
 * are posted through Complete, while events are raised directly inside the call. The m_knobs
 * fields force failures and odd outcomes.
 */
#include "platform/wallet/LocalWalletKit.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/PersonalMessage.hpp"
#include "platform/evm/RandomBytes.hpp"
#include "platform/evm/Secp256k1.hpp"

namespace wallet
{
namespace
{
namespace fs = std::filesystem;

// Bounds what ResumeStored reads into memory, since it takes the whole file as one string.
constexpr std::uintmax_t MaxSessionFileBytes = 64 * 1024;

// Runs one read or write call until `size` bytes have gone, again after a signal; false at the end of the file or
// on an error.
template <class Transfer>
bool Exactly(std::size_t size, Transfer transfer)
{
    // The count so far goes to the transfer as its offset: if the first of 32 bytes' reads gives
    // 20, the next asks for 12 at offset 20.
    std::size_t done = 0;
    while (done < size)
    {
        const ssize_t moved = transfer(done);
        if (moved < 0 && errno == EINTR)
        {
            continue;
        }
        if (moved <= 0)
        {
            return false;
        }
        done += static_cast<std::size_t>(moved);
    }
    return true;
}

bool ReadExactly(int fd, std::uint8_t* out, std::size_t size)
{
    return Exactly(size, [&](std::size_t done) { return ::read(fd, out + done, size - done); });
}

bool WriteExactly(int fd, const std::uint8_t* data, std::size_t size)
{
    return Exactly(size, [&](std::size_t done) { return ::write(fd, data + done, size - done); });
}

int ReadFrameCount(const engine::StoredSettings& stored, std::string_view key, int fallback)
{
    if (!stored.HasKey(key))
    {
        return fallback;
    }
    // The -1 default lies outside the range, so it ends in the fallback too. The range also keeps
    // the cast to int lossless: 0 and 100000 pass, 100001 does not.
    const std::int64_t value = stored.GetInt64(key, -1);
    if (value < 0 || value > 100000)
    {
        engine::Log::Error(
            fmt::format("LocalWallet: the setting {} is not a frame count from 0 to 100000; using {}", key, fallback));
        return fallback;
    }
    return static_cast<int>(value);
}
} // namespace

// The kit's one WalletConnect connector.
class LocalWalletKit::Connector final : public IConnector
{
public:
    // Holds a plain reference: a caller's shared pointer to the connector does not keep the kit
    // alive, so it must not be used after the kit is gone.
    explicit Connector(LocalWalletKit& kit) : m_kit(kit) {}

    bool IsAccountConnected() const override { return m_kit.IsAccountConnected(); }
    void ResumeSession(Completion<bool> done) override { m_kit.TryResumeSession(std::move(done)); }
    void Disconnect(Completion<void> done) override { m_kit.Disconnect(std::move(done)); }
    std::shared_ptr<ConnectionProposal> Connect() override
    {
        m_kit.m_proposal = std::make_shared<ConnectionProposal>();
        m_kit.m_pairCountdown = m_kit.m_settings.PairFrames;
        // Drops an approval armed for the earlier proposal, which would otherwise connect the new
        // one before its wallet was opened.
        m_kit.m_approveCountdown = -1;
        return m_kit.m_proposal;
    }

private:
    LocalWalletKit& m_kit;
};

LocalWalletKit::Settings LocalWalletKit::ReadSettings(const engine::StoredSettings& stored,
                                                      const std::filesystem::path& persistent)
{
    // Defaults go in first and a stored value replaces one only when it is usable, so reading
    // never fails: a bad setting is logged and its default stays.
    Settings settings;
    settings.KeyFile = persistent / KeyFileName;
    settings.SessionFile = persistent / SessionFileName;
    if (stored.HasKey(KeyFileSetting))
    {
        const std::optional<std::string> file = stored.FindString(KeyFileSetting);
        if (!file || file->empty())
        {
            engine::Log::Error(fmt::format("LocalWallet: the setting {} is not a file name; using {}", KeyFileSetting,
                                           settings.KeyFile.string()));
        }
        else
        {
            // Taken as written, not joined to the persistent directory.
            settings.KeyFile = *file;
        }
    }
    settings.PairFrames = ReadFrameCount(stored, PairFramesSetting, settings.PairFrames);
    settings.ApproveFrames = ReadFrameCount(stored, ApproveFramesSetting, settings.ApproveFrames);
    if (stored.HasKey(RegistryUrlSetting))
    {
        const std::optional<std::string> url = stored.FindString(RegistryUrlSetting);
        if (!url || !http::Client::ParseUrl(*url))
        {
            engine::Log::Error(fmt::format("LocalWallet: the setting {} is not an http:// address; using {}",
                                           RegistryUrlSetting, settings.RegistryUrl));
        }
        else
        {
            settings.RegistryUrl = *url;
        }
    }
    return settings;
}

LocalWalletKit::LocalWalletKit(Settings settings, engine::SyncContext& completions)
    : m_settings(std::move(settings)), m_completions(completions), m_http(completions)
{
    m_connector = std::make_shared<Connector>(*this);
}

// Completions still waiting hold their own copy of m_alive; clearing the flag makes them skip
// their callback instead of calling into owners that expect a living kit.
LocalWalletKit::~LocalWalletKit()
{
    *m_alive = false;
}

template <class T>
void LocalWalletKit::Complete(Completion<T> done, Result<T> result)
{
    // A null completion is allowed and posts nothing; DropSessionFromWallet relies on this.
    if (!done)
    {
        return;
    }
    m_completions.Post(
        [alive = m_alive, done = std::move(done), result = std::move(result)]() mutable
        {
            if (*alive)
            {
                done(std::move(result));
            }
        });
}

// Returns an error text, or none once m_key holds a valid key. A new key is made only when the
// file does not exist; any other failure to open it is an error, so an existing key is not
// replaced by a new address.
std::optional<std::string> LocalWalletKit::LoadOrCreateKey()
{
    std::array<std::uint8_t, evm::SecretKey::Size> bytes{};
    const std::string path = m_settings.KeyFile.string();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
    {
        struct stat info
        {
        };
        // The checks are made on the open descriptor, so they describe the very file that is read.
        // It must be a regular file of exactly the key's size; a longer one is refused, not cut.
        const bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                          info.st_size == static_cast<off_t>(bytes.size()) &&
                          ReadExactly(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (!read)
        {
            // Wiped after a failed read as well, since part of the key may already have arrived.
            evm::WipeBytes(bytes.data(), bytes.size());
            return "Local wallet key file could not be read";
        }
        m_key = evm::SecretKey(bytes);
        evm::WipeBytes(bytes.data(), bytes.size());
        if (!evm::Secp256k1::Shared().IsValidKey(m_key))
        {
            m_key = evm::SecretKey();
            return "Local wallet key file holds no valid key";
        }
        return std::nullopt;
    }
    if (errno != ENOENT)
    {
        return "Local wallet key file could not be read";
    }
    // Not every 32-byte value is a secp256k1 key: zero and values from the curve order up are not,
    // so those are drawn again.
    do
    {
        if (!evm::FillRandom(bytes.data(), bytes.size()))
        {
            return "Local wallet key could not be made";
        }
        m_key = evm::SecretKey(bytes);
    } while (!evm::Secp256k1::Shared().IsValidKey(m_key));
    // O_EXCL makes this fail if the file has appeared since the first open, rather than overwrite
    // a key. The fchmod then sets owner-only access whatever the umask is.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    const bool written = fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                         WriteExactly(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    evm::WipeBytes(bytes.data(), bytes.size());
    if (fd >= 0)
    {
        ::close(fd);
    }
    if (!written)
    {
        // A key that was not saved is dropped: an address shown from it could not be had again in
        // the next run.
        m_key = evm::SecretKey();
        return "Local wallet key file could not be written";
    }
    return std::nullopt;
}

void LocalWalletKit::Initialize(KitConfig config, Completion<void> done)
{
    if (m_knobs.FailInitialize)
    {
        Complete(std::move(done), Result<void>::Failure(*m_knobs.FailInitialize));
        return;
    }
    // A repeated call keeps the loaded key and can only change the active chain. After a failure
    // m_initialized is still false, so the next call tries the key file again.
    if (!m_initialized)
    {
        if (const std::optional<std::string> error = LoadOrCreateKey())
        {
            engine::Log::Error("LocalWallet: " + *error);
            Complete(std::move(done), Result<void>::Failure(*error));
            return;
        }
        // The dereference relies on LoadOrCreateKey having accepted the key as valid.
        m_address = evm::Secp256k1::Shared().AddressOf(m_key)->ToString();
        m_initialized = true;
    }
    if (!config.SupportedChains.empty())
    {
        // The first supported chain becomes the active one; an empty list leaves it as it was.
        m_activeChain = config.SupportedChains.front().ChainId();
    }
    Complete(std::move(done), Result<void>::Success());
}

void LocalWalletKit::GetAccount(Completion<Account> done)
{
    // Counts failed reads too.
    ++m_accountReads;
    if (m_knobs.FailAccount)
    {
        Complete(std::move(done), Result<Account>::Failure(*m_knobs.FailAccount));
        return;
    }
    if (!m_account)
    {
        Complete(std::move(done), Result<Account>::Failure("No wallet account is connected"));
        return;
    }
    Complete(std::move(done), Result<Account>::Success(*m_account));
}

void LocalWalletKit::Disconnect(Completion<void> done)
{
    if (m_knobs.FailDisconnect)
    {
        Complete(std::move(done), Result<void>::Failure(*m_knobs.FailDisconnect));
        return;
    }
    EndSession(std::move(done));
}

void LocalWalletKit::EndSession(Completion<void> done)
{
    // Taken before the reset, so ending a session twice succeeds both times but raises
    // SessionDisconnected once.
    const bool wasOpen = m_sessionOpen || m_account.has_value();
    m_sessionOpen = false;
    m_account.reset();
    m_proposal.reset();
    // -1 means idle for both countdowns; this stops a pairing or approval still under way.
    m_pairCountdown = m_approveCountdown = -1;
    std::error_code ec;
    // Without this ResumeStored could bring the ended session back. The error code form keeps a
    // missing file from throwing.
    fs::remove(m_settings.SessionFile, ec);
    Complete(std::move(done), Result<void>::Success());
    // Raised after the state is cleared, so a handler that asks for the account finds none.
    if (wasOpen)
    {
        SessionDisconnected.Raise();
    }
}

void LocalWalletKit::DropSessionFromWallet()
{
    // Goes past Disconnect, so FailDisconnect does not apply.
    EndSession(nullptr);
}

void LocalWalletKit::RaiseConnectionError(bool fromAnotherThread)
{
    if (!fromAnotherThread)
    {
        ConnectionErrored.Raise("Local wallet connection error");
        return;
    }
    std::thread raiser([this] { ConnectionErrored.Raise("Local wallet connection error"); });
    // Waits until the handlers have run, which keeps `this` valid for the thread. A handler that
    // waits for the calling thread would therefore block forever.
    raiser.join();
}

void LocalWalletKit::SetActiveChain(const ChainInfo& chain, Completion<void> done)
{
    ++m_chainSwitches;
    if (m_knobs.FailChainSwitch)
    {
        Complete(std::move(done), Result<void>::Failure(*m_knobs.FailChainSwitch));
        return;
    }
    m_activeChain = chain.ChainId();
    // With RefuseChainSwitch the call still succeeds, but the account stays behind: from eip155:56
    // to eip155:42161 the active chain changes while the account keeps eip155:56. Callers see the
    // refusal only in the account's ChainId.
    if (m_account && !m_knobs.RefuseChainSwitch)
    {
        m_account->ChainId = m_activeChain;
    }
    Complete(std::move(done), Result<void>::Success());
}

std::shared_ptr<IConnector> LocalWalletKit::GetConnector(ConnectorKind kind)
{
    if (m_knobs.NoConnector || kind != ConnectorKind::WalletConnect)
    {
        return nullptr;
    }
    return m_connector;
}

void LocalWalletKit::GetWallets(int page, int count, std::function<void(RegistryResponse)> done)
{
    // A registry address that already has a query is extended: "list?v=1" becomes
    // "list?v=1&page=1&entries=20", and "list" becomes "list?page=1&entries=20".
    const char join = m_settings.RegistryUrl.find('?') == std::string::npos ? '?' : '&';
    const std::string url = fmt::format("{}{}page={}&entries={}", m_settings.RegistryUrl, join, page, count);
    m_http.Get(url,
               [done = std::move(done)](http::Response response)
               {
                   if (done)
                   {
                       done(RegistryResponse{response.ok, std::move(response.error), std::move(response.body)});
                   }
               });
}

void LocalWalletKit::OpenSessionProposalDeepLink(const WalletEntry& wallet, const std::string& pairingAddress)
{
    // The empty test matters before the pairing is ready: the proposal's address is then empty as
    // well, and two empty texts would match.
    if (!m_proposal || m_proposal->Connected || pairingAddress.empty() || m_proposal->PairingAddress != pairingAddress)
    {
        engine::Log::Warning(fmt::format("LocalWallet: {} was opened on no pairing of this wallet", wallet.Name));
        return;
    }
    // Opening the wallet again while an approval is counting does not restart the count.
    if (m_approveCountdown < 0 && !m_knobs.NeverApprove)
    {
        m_approveCountdown = m_settings.ApproveFrames;
    }
}

void LocalWalletKit::OnFrame()
{
    // With PairFrames 2, two calls count down to 0 and the third publishes the address; with 0 the
    // next call does. NeverPair holds the count where it is.
    if (m_proposal && m_pairCountdown >= 0 && !m_knobs.NeverPair)
    {
        if (m_pairCountdown == 0)
        {
            std::array<std::uint8_t, 16> topic{};
            if (evm::FillRandom(topic.data(), topic.size()))
            {
                m_proposal->PairingAddress = "local:" + evm::ToHex(topic);
            }
            m_pairCountdown = -1;
        }
        else
        {
            --m_pairCountdown;
        }
    }
    if (m_approveCountdown >= 0)
    {
        if (m_approveCountdown == 0)
        {
            // Set to idle before Approve, whose event handlers may start a new pairing; clearing
            // it afterwards could wipe out a countdown they armed.
            m_approveCountdown = -1;
            Approve();
        }
        else
        {
            --m_approveCountdown;
        }
    }
}

void LocalWalletKit::Approve()
{
    // The account is set before any event, because the getter given to AccountConnected reads it.
    // ApproveOnChain puts the account on a chain other than the active one.
    m_account = Account{m_address, m_knobs.ApproveOnChain.value_or(m_activeChain)};
    m_sessionOpen = true;
    if (m_proposal)
    {
        m_proposal->Connected = true;
    }
    const nlohmann::json session = {{"address", m_account->Address}, {"chainId", m_account->ChainId}};
    // Written beside the session file and then renamed over it, so a crash in mid-write leaves the
    // earlier file in place.
    const fs::path temporary = m_settings.SessionFile.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << session.dump();
    }
    std::error_code ec;
    fs::rename(temporary, m_settings.SessionFile, ec);
    if (ec)
    {
        // Only logged: the session goes on in this run.
        engine::Log::Error(fmt::format("LocalWallet: the session could not be saved: {}", ec.message()));
    }
    SessionConnected.Raise();
    SignSessionConnected.Raise();
    // The getter reads the account when it is called, not now; if an earlier handler ended the
    // session, it answers with a failure. It must not be called after the kit is gone.
    AccountConnected.Raise([this](Completion<Account> done) { GetAccount(std::move(done)); });
}

// Changes nothing unless it returns true.
bool LocalWalletKit::ResumeStored()
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(m_settings.SessionFile, ec);
    // The key must be loaded already, since the stored address is compared with m_address below.
    if (ec || size > MaxSessionFileBytes || !m_initialized)
    {
        return false;
    }
    std::ifstream in(m_settings.SessionFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json session = nlohmann::json::parse(text, nullptr, false);
    // Broken text parses to a discarded value, which is no object, so the order of tests keeps the
    // lookups to fields that exist. A session saved under another key has another address and is
    // refused.
    if (!session.is_object() || !session.contains("address") || !session["address"].is_string() ||
        !session.contains("chainId") || !session["chainId"].is_string() ||
        session["address"].get<std::string>() != m_address)
    {
        return false;
    }
    // The chain comes from the file, so it can differ from the active chain.
    m_account = Account{m_address, session["chainId"].get<std::string>()};
    m_sessionOpen = true;
    return true;
}

void LocalWalletKit::TryResumeSession(Completion<bool> done)
{
    if (m_knobs.FailResume)
    {
        Complete(std::move(done), Result<bool>::Failure(*m_knobs.FailResume));
        return;
    }
    // An account already connected counts as resumed without reading the file, and
    // AccountConnected is raised again for it. SessionConnected is not raised on this path.
    const bool resumed = m_account.has_value() || ResumeStored();
    if (resumed)
    {
        AccountConnected.Raise([this](Completion<Account> getter) { GetAccount(std::move(getter)); });
    }
    Complete(std::move(done), Result<bool>::Success(resumed));
}

void LocalWalletKit::PersonalSign(std::string message, Completion<std::string> done)
{
    if (m_knobs.FailSign)
    {
        Complete(std::move(done), Result<std::string>::Failure(*m_knobs.FailSign));
        return;
    }
    if (!m_account)
    {
        Complete(std::move(done), Result<std::string>::Failure("No wallet account is connected"));
        return;
    }
    // Tested after the account, so it needs a connected one; the caller gets a success with an
    // empty text.
    if (m_knobs.EmptySignature)
    {
        Complete(std::move(done), Result<std::string>::Success(std::string()));
        return;
    }
    // Signs the digest of the personal message, not the raw text.
    const auto signature = evm::Secp256k1::Shared().Sign(evm::PersonalMessageDigest(message), m_key);
    if (!signature)
    {
        Complete(std::move(done), Result<std::string>::Failure("Local wallet could not sign"));
        return;
    }
    Complete(std::move(done), Result<std::string>::Success(signature->ToHex()));
}

void LocalWalletKit::WriteContract(ContractWrite call, Completion<std::string> done)
{
    static_cast<void>(call);
    Complete(std::move(done), Result<std::string>::Failure("Contract writes are not supported by the local wallet"));
}

void LocalWalletKit::RebuildEvmClient(const std::string& chainReference)
{
    // Records the request and builds no client.
    m_rebuilt.push_back(chainReference);
    engine::Log::Info(fmt::format("LocalWallet: EVM client for chain {}", chainReference));
}

} // namespace wallet
