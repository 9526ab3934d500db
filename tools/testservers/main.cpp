// testservers: the login, game and match servers (TCP and UDP) on this machine, for running the client or a test
// against them.
//   testservers [--bind IP] [--login-port N] [--game-port N] [--match-port N] [--udp-port N]
//               [--settings "m,a,s" | --settings settings.json] [--script FILE.json]
//               [--never-handshake] [--withhold-pings] [--one-byte-per-write] [--ping-server-time N]
//               [--wallet-login] [--login-host HOST] [--registry-port N]
//               [--chain] [--chain-port N] [--chain-file FILE] [--fund ADDRESS=NATIVE,TOKENS]...
//               [--claim-key FILE] [--receipt-polls K] [--economy-code REPLY=CODE]... [--economy-drop REPLY]...
//               [--time-scale S] [--print-ports] [--exit-after SECONDS]
// Ports 0 take any free port. --wallet-login answers wallet challenges and proofs (their login lines name
// --login-host, default the bind address), has the game server take only the game tokens of accepted proofs,
// and serves the wallet registry at --registry-port (default 10107; also served when only that flag is given). The
// fault knobs apply to the game and match servers. SIGINT or SIGTERM stop it (exit 0); a bad argument or script exits 2
// after one line on stderr (the script format: Script.hpp). --chain (or --chain-port, default 8545) serves the local
// EVM chain of --chain-file (default data/chain/local-chain.json) over JSON-RPC, funds each --fund account (wei and
// token units, decimal) and has the game server answer the economy requests from it, signing claims with the
// 32-byte key of --claim-key (raw or 64 hexadecimal digits; a random key without it). --time-scale runs the match
// server's frame clock (and its waits) S times as fast (0.1 to 10, default 1), as the client's --time-scale does.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/messaging/MessageMeta.hpp"
#include "net/wire/CipherConstants.hpp"
#include "platform/engine/Clock.hpp"
#include "platform/engine/Text.hpp"
#include "platform/evm/Address.hpp"
#include "platform/evm/BigInt.hpp"
#include "platform/evm/Hex.hpp"
#include "platform/evm/RandomBytes.hpp"
#include "platform/evm/Secp256k1.hpp"
#include "platform/evm/SecretKey.hpp"
#include "tests/support/ServerRoles.hpp"
#include "tests/support/chain/ChainDouble.hpp"
#include "tests/support/chain/EconomyLedger.hpp"
#include "tools/testservers/Forwarder.hpp"
#include "tools/testservers/Script.hpp"

namespace
{

// Set by the signal handler and polled by the loop in Run, which then returns 0, so the servers
// come down through normal destruction and not inside the handler. It is atomic because the
// handler can interrupt the loop at any point.
std::atomic<bool> g_stop{false};

// The steady clock, sped up or slowed down.
class ScaledClock final : public engine::IClock
{
public:
    // The scale is fixed for the clock's life. Changing it midway would make the reported time
    // jump, since the whole reading is multiplied and not just the time passed since the change.
    explicit ScaledClock(double scale) : m_scale(scale) {}
    std::uint64_t NowMs() const override
    {
        // Scales the absolute reading, so the result is no real time of day and just differences
        // mean something: at scale 2, readings of 10000 and 10500 ms become 20000 and 21000, a gap
        // of 1000 for 500 ms passed.
        return static_cast<std::uint64_t>(static_cast<double>(engine::SteadyClock::Instance().NowMs()) * m_scale);
    }

private:
    double m_scale;
};

// Does nothing but store the flag, as a signal handler may not safely print, allocate or lock.
extern "C" void OnSignal(int)
{
    g_stop.store(true);
}

// What the command line asks for, with defaults for what it leaves out. Run takes it by non-const
// reference and fills in parts of Script as ports become known, so the object has to outlive Run.
struct Arguments
{
    std::string Bind = "127.0.0.1";
    std::uint16_t LoginPort = 10105;
    std::uint16_t GamePort = 10300;
    // Zero lets the system choose, so the number is known after binding; --print-ports is how a
    // caller learns it.
    std::uint16_t MatchPort = 0;
    std::uint16_t UdpPort = 0;
    kest::network::CipherConstants Constants = kest::network::CipherConstants::Current();
    testservers::Script Script;
    testing_support::TcpTestPeer::Options Faults;
    // Set together with each option that changes Faults; without it Run leaves the roles' fault
    // settings untouched.
    bool Faulty = false;
    bool PrintPorts = false;
    bool WalletLogin = false;
    std::optional<std::string> LoginHost;
    // Empty means the option was not given, which differs from port 0: a given port, even 0,
    // starts the registry without --wallet-login.
    std::optional<std::uint16_t> RegistryPort;
    double ExitAfter = 0;
    double TimeScale = 1;
    // Having a value is what turns the chain on; the file, funding, claim key and economy options
    // have no effect without it.
    std::optional<std::uint16_t> ChainPort;
    std::string ChainFile = CLIENT_SOURCE_DIR "/data/chain/local-chain.json";
    std::vector<testing_support::chain::ChainDouble::Funding> Funding;
    std::optional<std::string> ClaimKeyFile;
    int ReceiptPolls = 0;
    std::vector<std::pair<std::string, std::int32_t>> EconomyCodes;
    std::vector<std::string> EconomyDrops;
};

// Reads an unsigned decimal of digits alone, so signs, blanks and an empty text give nullopt, as
// does a value above max. The limit of 20 characters is the length of the largest 64-bit number
// and counts leading zeros. The subtraction below needs max to be at least 9.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t max)
{
    if (text.empty() || text.size() > 20)
    {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text)
    {
        // Tests before multiplying, so value can't wrap. With max 65535 and value 6553, a next
        // digit 5 gives (65535 - 5) / 10 = 6553 and passes as 65535; a digit 6 gives 6552, which
        // is below 6553, so 65536 is refused.
        if (c < '0' || c > '9' || value > (max - static_cast<std::uint64_t>(c - '0')) / 10)
        {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// Reads a whole file as bytes, with no newline translation, which a raw key needs. A file that
// can't be opened and one above 1 MiB both give nullopt, so callers can't tell the two apart; an
// empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.size() > (1U << 20))
    {
        return std::nullopt;
    }
    return text;
}

// "ADDRESS=NATIVE,TOKENS".
std::optional<testing_support::chain::ChainDouble::Funding> Funding(const std::string& value)
{
    const std::size_t equals = value.find('=');
    // The comma is looked for after the equals sign. When there is no equals sign the search
    // starts at 0 just to have a valid position, and the next test refuses the value anyway.
    const std::size_t comma = value.find(',', equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || comma == std::string::npos)
    {
        return std::nullopt;
    }
    const auto address = evm::Address::Parse(value.substr(0, equals));
    const auto native = evm::BigInt::Parse(value.substr(equals + 1, comma - equals - 1));
    const auto tokens = evm::BigInt::Parse(value.substr(comma + 1));
    // Zero amounts are accepted, negative ones are not. "A=5,0" splits into the address "A", 5
    // native units and 0 tokens, and then fails if "A" is no address.
    if (!address || !native || !tokens || native->Sign() < 0 || tokens->Sign() < 0)
    {
        return std::nullopt;
    }
    return testing_support::chain::ChainDouble::Funding{*address, *native, *tokens};
}

// 32 raw bytes, or 64 hexadecimal digits with blanks around.
std::optional<evm::SecretKey> ClaimKey(const std::string& path)
{
    std::optional<std::string> text = ReadFile(path);
    if (!text)
    {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    // The size alone decides the format: exactly 32 bytes are taken as the raw key, anything else
    // has to be hexadecimal. A raw key saved with a trailing newline has 33 bytes and is therefore
    // read as hexadecimal.
    if (text->size() == evm::SecretKey::Size)
    {
        bytes = std::vector<std::uint8_t>(text->begin(), text->end());
    }
    else
    {
        bytes = evm::FromHex(engine::Trim(*text));
    }
    // The text is wiped before the result is tested, so the key text is cleared from this buffer
    // even when the file turns out to be malformed.
    evm::WipeBytes(text->data(), text->size());
    if (!bytes || bytes->size() != evm::SecretKey::Size)
    {
        return std::nullopt;
    }
    // A span of fixed extent requires exactly that many bytes and building one from another length
    // is undefined, so the size check above has to stay ahead of this line.
    evm::SecretKey key(std::span<const std::uint8_t, evm::SecretKey::Size>(bytes->data(), evm::SecretKey::Size));
    evm::WipeBytes(bytes->data(), bytes->size());
    // Having 32 bytes isn't enough: a secp256k1 private key must be at least 1 and below the order
    // of the group.
    if (!evm::Secp256k1::Shared().IsValidKey(key))
    {
        return std::nullopt;
    }
    return key;
}

// "m,a,s", or a settings file holding "NetCipherConstants".
std::optional<kest::network::CipherConstants> Constants(const std::string& value)
{
    // The literal form is tried first, so a value that parses as constants is never opened as a
    // file; name a settings file so that it can't be read as one.
    if (auto parsed = kest::network::CipherConstants::Parse(value))
    {
        return parsed;
    }
    const std::optional<std::string> text = ReadFile(value);
    if (!text)
    {
        return std::nullopt;
    }
    // With exceptions off, malformed JSON yields a discarded value, which is not an object and
    // falls out at the test below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    const std::string key(kest::network::CipherConstants::SettingKey);
    // The order matters: contains has to succeed before json[key], because indexing a const object
    // with a missing key is undefined in this library.
    if (!json.is_object() || !json.contains(key) || !json[key].is_string())
    {
        return std::nullopt;
    }
    return kest::network::CipherConstants::Parse(json[key].get<std::string>());
}

// Walks the arguments once, each branch moving i past the value it used. The first bad argument
// ends it with nullopt, which main turns into status 2. When an option with a single setting is
// repeated, the last one wins, while --fund, --economy-code and --economy-drop add up.
std::optional<Arguments> Parse(int argc, char** argv)
{
    Arguments args;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view name = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        // Reads the value as a port and steps over it on success. On failure i stays at the
        // option, so the error line names the option and not the value: "--login-port 70000"
        // reports --login-port.
        auto port = [&](std::uint16_t& into)
        {
            const auto number = Number(value, 65535);
            if (!hasValue || !number)
            {
                return false;
            }
            into = static_cast<std::uint16_t>(*number);
            ++i;
            return true;
        };
        bool ok = true;
        // Where hasValue is part of the condition, the option given last without its value matches
        // no branch and is refused by the final else.
        if (name == "--bind" && hasValue)
        {
            args.Bind = value;
            ++i;
        }
        else if (name == "--login-port")
        {
            ok = port(args.LoginPort);
        }
        else if (name == "--game-port")
        {
            ok = port(args.GamePort);
        }
        else if (name == "--match-port")
        {
            ok = port(args.MatchPort);
        }
        else if (name == "--udp-port")
        {
            ok = port(args.UdpPort);
        }
        else if (name == "--settings" && hasValue)
        {
            const auto constants = Constants(value);
            ok = constants.has_value();
            if (ok)
            {
                args.Constants = *constants;
            }
            // Skipped even when the value is bad, so here the error line names the value and not
            // the option.
            ++i;
        }
        else if (name == "--script" && hasValue)
        {
            // One line for a script that cannot be read or used, then status 2.
            const std::optional<std::string> text = ReadFile(value);
            if (!text)
            {
                std::fprintf(stderr, "testservers: cannot read script %s\n", value.c_str());
                return std::nullopt;
            }
            try
            {
                // Both malformed JSON and a script that ReadScript refuses arrive as exceptions.
                // This branch prints its own line and returns, so the general "bad argument" line
                // isn't added to it.
                args.Script = testservers::ReadScript(nlohmann::json::parse(*text));
            }
            catch (const std::exception& error)
            {
                std::fprintf(stderr, "testservers: bad script %s: %s\n", value.c_str(), error.what());
                return std::nullopt;
            }
            ++i;
        }
        else if (name == "--never-handshake")
        {
            args.Faults.NeverHandshake = args.Faulty = true;
        }
        else if (name == "--withhold-pings")
        {
            args.Faults.WithholdPings = args.Faulty = true;
        }
        else if (name == "--one-byte-per-write")
        {
            args.Faults.OneBytePerWrite = args.Faulty = true;
        }
        else if (name == "--ping-server-time")
        {
            const auto number = Number(value, UINT64_MAX);
            ok = hasValue && number.has_value();
            if (ok)
            {
                args.Faults.PingServerTime = *number;
                args.Faulty = true;
            }
            ++i;
        }
        else if (name == "--wallet-login")
        {
            args.WalletLogin = true;
        }
        else if (name == "--login-host" && hasValue)
        {
            args.LoginHost = value;
            ++i;
        }
        else if (name == "--registry-port")
        {
            std::uint16_t registry = 0;
            ok = port(registry);
            // Stored even if the port was bad, which does no harm since ok is then false and args
            // is thrown away.
            args.RegistryPort = registry;
        }
        else if (name == "--chain")
        {
            // Keeps a port given earlier, so "--chain-port 9000 --chain" and "--chain --chain-port
            // 9000" both end at 9000.
            args.ChainPort = args.ChainPort.value_or(8545);
        }
        else if (name == "--chain-port")
        {
            std::uint16_t chain = 0;
            ok = port(chain);
            args.ChainPort = chain;
        }
        else if (name == "--chain-file" && hasValue)
        {
            args.ChainFile = value;
            ++i;
        }
        else if (name == "--fund" && hasValue)
        {
            const auto funding = Funding(value);
            ok = funding.has_value();
            if (ok)
            {
                args.Funding.push_back(*funding);
            }
            ++i;
        }
        else if (name == "--claim-key" && hasValue)
        {
            args.ClaimKeyFile = value;
            ++i;
        }
        else if (name == "--receipt-polls")
        {
            const auto number = Number(value, 1000);
            ok = hasValue && number.has_value();
            args.ReceiptPolls = ok ? static_cast<int>(*number) : 0;
            ++i;
        }
        else if (name == "--economy-code" && hasValue)
        {
            const std::size_t equals = value.find('=');
            // Splits at the first equals sign. "REPLY=7" gives the code 7, while "REPLY", "REPLY="
            // and "REPLY=-1" are refused, the last because Number takes no sign.
            const auto code = equals == std::string::npos ? std::nullopt : Number(value.substr(equals + 1), INT32_MAX);
            ok = code.has_value();
            if (ok)
            {
                args.EconomyCodes.emplace_back(value.substr(0, equals), static_cast<std::int32_t>(*code));
            }
            ++i;
        }
        else if (name == "--economy-drop" && hasValue)
        {
            args.EconomyDrops.push_back(value);
            ++i;
        }
        else if (name == "--time-scale" && hasValue)
        {
            char* end = nullptr;
            const double scale = std::strtod(value.c_str(), &end);
            // The end pointer has to reach the end of the text, so "2x" fails, and it must have
            // moved, so an empty value fails. A NaN fails both range comparisons.
            ok = end != value.c_str() && *end == '\0' && scale >= 0.1 && scale <= 10;
            args.TimeScale = ok ? scale : 1;
            ++i;
        }
        else if (name == "--print-ports")
        {
            args.PrintPorts = true;
        }
        else if (name == "--exit-after")
        {
            const auto number = Number(value, 86400);
            ok = hasValue && number.has_value();
            // Whole seconds up to one day; 0 acts like leaving the option out, since Run tests for
            // a value above zero.
            args.ExitAfter = ok ? static_cast<double>(*number) : 0;
            ++i;
        }
        else
        {
            ok = false;
        }
        if (!ok)
        {
            std::fprintf(stderr, "testservers: bad argument %s\n", argv[i]);
            return std::nullopt;
        }
    }
    return args;
}

// Builds the servers in the order their addresses depend on each other, then polls until a signal
// or --exit-after. Returns 2 for a chain file, claim key or chain port that can't be used and 0
// after a normal stop; exceptions go on to main.
int Run(Arguments& args)
{
    using testing_support::GameServerRole;
    using testing_support::LoginServerRole;
    using testing_support::MatchServerRole;

    kest::network::CipherConstants::Install(args.Constants);
    testservers::Forwarder forwarder;
    // A reference, so the edits below change args.Script itself. Each role is built from its part
    // of it, so that part has to be complete before the role is made.
    testservers::Script& script = args.Script;
    std::shared_ptr<testing_support::WalletLedger> ledger;
    if (args.WalletLogin)
    {
        // One ledger is shared by the login role, the game role and the loop below, which is how
        // the game server can know the tokens of proofs that the login server accepted.
        ledger = std::make_shared<testing_support::WalletLedger>();
        script.Login.Wallet = ledger;
        script.Login.LoginHost = args.LoginHost.value_or(args.Bind);
        script.Game.Wallet = ledger;
    }
    std::unique_ptr<testing_support::RegistryServerRole> registry;
    if (args.WalletLogin || args.RegistryPort)
    {
        registry = std::make_unique<testing_support::RegistryServerRole>(
            testing_support::RegistryServerRole::DefaultEntries(), args.Bind, args.RegistryPort.value_or(10107));
    }
    // The chain and the game server's economy over it.
    std::unique_ptr<testing_support::chain::ChainDouble> chain;
    if (args.ChainPort)
    {
        const std::optional<std::string> text = ReadFile(args.ChainFile);
        std::vector<testing_support::chain::ChainDouble::Funding> funding;
        // Preset for the case where the file can't be read, as ReadConfig isn't called then and
        // has no chance to fill in a reason.
        std::string error = "cannot be read";
        const auto config =
            text ? testing_support::chain::ChainDouble::ReadConfig(*text, funding, error) : std::nullopt;
        if (!config)
        {
            std::fprintf(stderr, "testservers: bad chain file %s: %s\n", args.ChainFile.c_str(), error.c_str());
            return 2;
        }
        std::optional<evm::SecretKey> key;
        if (args.ClaimKeyFile)
        {
            key = ClaimKey(*args.ClaimKeyFile);
            if (!key)
            {
                std::fprintf(stderr, "testservers: bad claim key file %s\n", args.ClaimKeyFile->c_str());
                return 2;
            }
        }
        else
        {
            std::array<std::uint8_t, evm::SecretKey::Size> random{};
            // Random bytes can in rare cases fall outside the valid key range, so they are drawn
            // again until they form a key.
            do
            {
                evm::FillRandom(random.data(), random.size());
                key.emplace(random);
            } while (!evm::Secp256k1::Shared().IsValidKey(*key));
            // The key has its value by now, so the raw bytes need not stay on the stack.
            evm::WipeBytes(random.data(), random.size());
        }
        chain = std::make_unique<testing_support::chain::ChainDouble>(*config);
        for (const auto& entry : funding)
        {
            chain->Fund(entry);
        }
        for (const auto& entry : args.Funding)
        {
            chain->Fund(entry);
        }
        chain->SetReceiptPolls(args.ReceiptPolls);
        auto economy = std::make_shared<testing_support::chain::EconomyLedger>(
            *chain, std::move(*key), testing_support::chain::EconomyLedger::Settings{});
        for (const auto& [reply, code] : args.EconomyCodes)
        {
            economy->SetCode(reply, code);
        }
        for (const std::string& reply : args.EconomyDrops)
        {
            economy->Drop(reply);
        }
        // Has to be set before the game role is built from script.Game further down.
        script.Game.Economy = economy;
        // Start reports failure as port 0, which can't be mistaken for a real port even when a
        // free one was asked for.
        if (chain->Start(args.Bind, *args.ChainPort) == 0)
        {
            std::fprintf(stderr, "testservers: cannot bind the chain at %s:%u\n", args.Bind.c_str(),
                         static_cast<unsigned>(*args.ChainPort));
            return 2;
        }
    }
    GameServerRole game(args.Constants, script.Game);
    // Clients connect to the forwarder's port, which passes them on to the port the role itself
    // listens on. The returned number is the real one, also when 0 was asked for.
    const std::uint16_t gamePort = forwarder.AddTcp(args.Bind, args.GamePort, game.Peer().Port());
    // The login server tells clients where the game server is, so the game port must be bound
    // before the login role is made.
    script.Login.GameIP = args.Bind;
    script.Login.GamePort = gamePort;
    LoginServerRole login(args.Constants, script.Login);
    const std::uint16_t loginPort = forwarder.AddTcp(args.Bind, args.LoginPort, login.Peer().Port());
    // The UDP side is done in two steps because each end needs the other: the match script needs
    // this port before the role exists, and the role's own UDP port is known once it has been
    // built.
    const std::uint16_t udpPort = forwarder.BindUdp(args.Bind, args.UdpPort);
    script.Match.UDPAddress = args.Bind + ":" + std::to_string(udpPort);
    // Declared before the match role, which gets a pointer to it, so that it is destroyed after
    // that role.
    const ScaledClock frameClock(args.TimeScale);
    if (args.TimeScale != 1)
    {
        script.Match.FrameClock = &frameClock;
    }
    MatchServerRole match(args.Constants, script.Match);
    forwarder.ConnectUdp(match.Udp().Port());
    const std::uint16_t matchPort = forwarder.AddTcp(args.Bind, args.MatchPort, match.Peer().Port());
    // The match port is known just now, after the game role was built, so the address is put in
    // through the running lobby and not through script.Game. Without a lobby there is nothing to
    // fill in.
    if (testing_support::LobbyModel* lobby = game.Lobby())
    {
        // The rooms' matches start at this match server unless the script names another.
        lobby->Edit(
            [&](testing_support::LobbyScript& values)
            {
                if (values.MatchAddress.empty())
                {
                    values.MatchAddress = args.Bind + ":" + std::to_string(matchPort);
                }
            });
    }
    if (args.Faulty)
    {
        // Set before the forwarder starts, so the faults are in place before it carries any
        // client.
        game.SetFaults(args.Faults);
        match.SetFaults(args.Faults);
    }
    forwarder.Start();
    if (args.PrintPorts)
    {
        nlohmann::json ports = {{"login", loginPort}, {"game", gamePort}, {"match", matchPort}, {"udp", udpPort}};
        if (registry)
        {
            ports["registry"] = registry->Port();
        }
        if (chain)
        {
            ports["chain"] = chain->Port();
        }
        std::printf("%s\n", ports.dump().c_str());
        // Output to a pipe is buffered in blocks, so without the flush a caller waiting for the
        // ports could wait until the process ends.
        std::fflush(stdout);
    }

    const auto start = std::chrono::steady_clock::now();
    // The game server's pushes and the match server's run on separate timelines, each starting
    // when this loop first sees its event, so a start can be noted one poll late.
    std::optional<std::chrono::steady_clock::time_point> loggedIn;
    std::size_t pushed = 0;
    std::optional<std::chrono::steady_clock::time_point> admitted;
    std::size_t matchPushed = 0;
    std::vector<std::string> signersShown;
    while (!g_stop.load())
    {
        // Each accepted proof's signer (a public address) as one JSON line, for a caller that checks who signed.
        if (ledger)
        {
            std::vector<std::string> signers = ledger->Signers();
            // set_difference needs both ranges sorted. signersShown qualifies because it is the
            // sorted list of the round before. Shown {A} against {A, B} prints B alone.
            std::sort(signers.begin(), signers.end());
            std::vector<std::string> added;
            std::set_difference(signers.begin(), signers.end(), signersShown.begin(), signersShown.end(),
                                std::back_inserter(added));
            for (const std::string& signer : added)
            {
                std::printf("%s\n", nlohmann::json{{"signer", signer}}.dump().c_str());
                std::fflush(stdout);
            }
            signersShown = std::move(signers);
        }
        const auto now = std::chrono::steady_clock::now();
        // Tested ahead of the pushes, so one that falls due in the same round as the exit is not
        // sent.
        if (args.ExitAfter > 0 && now - start >= std::chrono::duration<double>(args.ExitAfter))
        {
            break;
        }
        if (!loggedIn && game.LoggedIn())
        {
            loggedIn = now;
        }
        // Pushes in script order, each after_ms after the first answered LoginREQ, with their scripted fields.
        while (loggedIn && pushed < script.Pushes.size() &&
               now - *loggedIn >= std::chrono::milliseconds(script.Pushes[pushed].AfterMs))
        {
            // Pushes keep script order, so one that isn't due holds back those after it: with
            // after_ms 500 followed by 100, both go out at 500. Several due ones go out in the
            // same round.
            game.Push(*script.Pushes[pushed].Built);
            ++pushed;
        }
        if (!admitted && match.Admitted())
        {
            admitted = now;
        }
        // The match server's pushes, each after_ms after it first admitted a client.
        while (admitted && matchPushed < script.MatchPushes.size() &&
               now - *admitted >= std::chrono::milliseconds(script.MatchPushes[matchPushed].AfterMs))
        {
            // Follows the same rule as the game pushes, with its own index and start time. The
            // start is set once, so a client admitted later doesn't restart the list.
            match.Peer().Send(*script.MatchPushes[matchPushed].Built);
            ++matchPushed;
        }
        // The polling step limits how late a stop signal, a push or the exit time is noticed to
        // about 20 ms plus the work of a round.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<Arguments> args = Parse(argc, argv);
    if (!args)
    {
        return 2;
    }
    kest::proto::MessageMeta::StaticInit();
    // Installed after parsing and before Run, so a signal during parsing still ends the process in
    // the default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Writing to a connection the client has closed would otherwise kill the process; with the
    // signal ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    try
    {
        return Run(*args);
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "testservers: %s\n", error.what());
        // Status 1 marks a failure while setting up or running, apart from the 2 for input that
        // can't be used.
        return 1;
    }
}
