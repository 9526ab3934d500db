/*
 * Names each text key as a compile-time constant whose value is spelled exactly like its
 * identifier, and gathers them in AllKeys so that the whole set can be walked. Code passes a
 * constant to LanguageHelper::GetLanguage, which hands the key itself back when no row has it, so
 * a key missing from the table appears on screen as its raw name. The constants and AllKeys are
 * kept in step by hand: adding or removing a key means changing both and the array's size.
 */
#pragma once

#include <array>
#include <string_view>

namespace client::language_keys
{

// Every text key the client looks up in the design table "Language" (data/config/Client.json), from code or from
// the designed components of data/ui/Main.json. Each needs a row with all seven columns filled.
inline constexpr const char* LOGIN = "LOGIN";
inline constexpr const char* CONNECT_WALLET = "CONNECT_WALLET";
inline constexpr const char* CONNECT = "CONNECT";
inline constexpr const char* PROTOCOL = "PROTOCOL";
inline constexpr const char* WAITING = "WAITING";
inline constexpr const char* LOADING = "LOADING";
inline constexpr const char* OK = "OK";
inline constexpr const char* CANCEL = "CANCEL";
inline constexpr const char* QUIT = "QUIT";
inline constexpr const char* RETRY = "RETRY";
inline constexpr const char* WALLET_FAILED = "WALLET_FAILED";
// The spelling is part of the key and has to equal the row's ID letter for letter; changing it
// here alone would make the lookup miss and show the key instead of a text. The login view uses it
// when its login timer runs out and for refusal codes other than 3000.
inline constexpr const char* LOGIN_FAILE = "LOGIN_FAILE";
// Shown by the login view when preparing the wallet kit, filling the wallet picker or connecting
// to the game server fails.
inline constexpr const char* NET_CONNECT_ERROR = "NET_CONNECT_ERROR";
// Shown by the login view when a page of the wallet registry holds no entries.
inline constexpr const char* WALLET_SERVER_FAIL = "WALLET_SERVER_FAIL";
// Shown by the login view when LoginACK or EnterGameACK carries code 3000.
inline constexpr const char* VERSION_NOT_MATCH = "VERSION_NOT_MATCH";
inline constexpr const char* PVP_CONNECT_ERROR = "PVP_CONNECT_ERROR";
inline constexpr const char* WALLET_NOT_CONNECT = "WALLET_NOT_CONNECT";
inline constexpr const char* WALLET_RE_CONNECT = "WALLET_RE_CONNECT";
// Lookups compare the whole key, so WALLET_RE_CONNECT, a prefix of this one, still finds its own
// row. The same holds for BUY, BUY_ENTER and BUY_COIN.
inline constexpr const char* WALLET_RE_CONNECT_FAILE = "WALLET_RE_CONNECT_FAILE";
inline constexpr const char* SQUAD_GAME_SERVER_FAILED = "SQUAD_GAME_SERVER_FAILED";
// This key and the six after it share their spelling with the columns of the table, but they are
// row keys: GetLanguage(ENGLISH) gives the text of the row with ID "ENGLISH" in the current
// language, not the ENGLISH column of some row.
inline constexpr const char* ENGLISH = "ENGLISH";
inline constexpr const char* KOREAN = "KOREAN";
inline constexpr const char* JAPANESE = "JAPANESE";
inline constexpr const char* THAI = "THAI";
inline constexpr const char* VIETNAMESE = "VIETNAMESE";
inline constexpr const char* MALAY = "MALAY";
inline constexpr const char* ZH_HANT = "ZH_HANT";
inline constexpr const char* BUY = "BUY";
inline constexpr const char* EXCHANGE = "EXCHANGE";
inline constexpr const char* BUY_ENTER = "BUY_ENTER";
inline constexpr const char* EXCHANGE_ENTER = "EXCHANGE_ENTER";
inline constexpr const char* INVALID_INPUT = "INVALID_INPUT";
inline constexpr const char* BUY_FAILED = "BUY_FAILED";
inline constexpr const char* BUY_COIN_SUCCESS = "BUY_COIN_SUCCESS";
inline constexpr const char* EXCHANGE_FAILE = "EXCHANGE_FAILE";
inline constexpr const char* EXCHANGE_PENDING = "EXCHANGE_PENDING";
inline constexpr const char* COIN_NOT_ENOUGH = "COIN_NOT_ENOUGH";
inline constexpr const char* BUY_COIN = "BUY_COIN";
inline constexpr const char* SOUND = "SOUND";
inline constexpr const char* MUSIC = "MUSIC";
inline constexpr const char* SINGLE = "SINGLE";
inline constexpr const char* ONLINE = "ONLINE";
inline constexpr const char* HISTORY = "HISTORY";
inline constexpr const char* SHOP = "SHOP";
inline constexpr const char* SETTING = "SETTING";
inline constexpr const char* LOGOUT = "LOGOUT";
inline constexpr const char* LOGOUT_CONFIRM = "LOGOUT_CONFIRM";
inline constexpr const char* BACK = "BACK";
inline constexpr const char* CLOSE = "CLOSE";
inline constexpr const char* REFRESH = "REFRESH";
inline constexpr const char* CREATE_ROOM = "CREATE_ROOM";
inline constexpr const char* SEARCH = "SEARCH";
inline constexpr const char* JOIN = "JOIN";
inline constexpr const char* ROOM_NAME = "ROOM_NAME";
inline constexpr const char* ENTER_COST = "ENTER_COST";
inline constexpr const char* GAME_TIME = "GAME_TIME";
inline constexpr const char* PLAYER_COUNT = "PLAYER_COUNT";
inline constexpr const char* LEAVE = "LEAVE";
inline constexpr const char* KICK = "KICK";
inline constexpr const char* READY = "READY";
inline constexpr const char* START = "START";
inline constexpr const char* SQUAD_NOT_FOUND = "SQUAD_NOT_FOUND";
inline constexpr const char* SQUAD_DISMISSED = "SQUAD_DISMISSED";
inline constexpr const char* ROOM_FULL = "ROOM_FULL";
inline constexpr const char* SQUAD_GAME_STARTED = "SQUAD_GAME_STARTED";
inline constexpr const char* SQUAD_KICKED = "SQUAD_KICKED";
inline constexpr const char* SQUAD_START_GAME_FAILED = "SQUAD_START_GAME_FAILED";
inline constexpr const char* LEVEL_TOO_LOW = "LEVEL_TOO_LOW";
inline constexpr const char* CREATE_ROOM_LEVEL_LOW = "CREATE_ROOM_LEVEL_LOW";
inline constexpr const char* ENTER_COST_TOO_LOW = "ENTER_COST_TOO_LOW";
inline constexpr const char* ENTER_COST_TOO_HIGH = "ENTER_COST_TOO_HIGH";
inline constexpr const char* ENTER_COST_INVALID = "ENTER_COST_INVALID";
inline constexpr const char* GAME_TIME_INVALID = "GAME_TIME_INVALID";
inline constexpr const char* UPGRADE_FAILED = "UPGRADE_FAILED";
inline constexpr const char* HISTORY_FAILED = "HISTORY_FAILED";
inline constexpr const char* SKIN_USE_FAILED = "SKIN_USE_FAILED";
inline constexpr const char* BONUS = "BONUS";
inline constexpr const char* HOSTS = "HOSTS";
inline constexpr const char* MENU = "MENU";
inline constexpr const char* RESULT = "RESULT";
// Last here and in AllKeys. The array's size is written out as 81, so an 82nd entry does not
// compile until the size grows, while a size larger than the number of entries does compile and
// leaves empty views at the end.
inline constexpr const char* RECONNECT_MATCH = "RECONNECT_MATCH";

// Every key above, in table order.
inline constexpr std::array<std::string_view, 81> AllKeys = {
    LOGIN,
    CONNECT_WALLET,
    CONNECT,
    PROTOCOL,
    WAITING,
    LOADING,
    OK,
    CANCEL,
    QUIT,
    RETRY,
    WALLET_FAILED,
    LOGIN_FAILE,
    NET_CONNECT_ERROR,
    WALLET_SERVER_FAIL,
    VERSION_NOT_MATCH,
    PVP_CONNECT_ERROR,
    WALLET_NOT_CONNECT,
    WALLET_RE_CONNECT,
    WALLET_RE_CONNECT_FAILE,
    SQUAD_GAME_SERVER_FAILED,
    ENGLISH,
    KOREAN,
    JAPANESE,
    THAI,
    VIETNAMESE,
    MALAY,
    ZH_HANT,
    BUY,
    EXCHANGE,
    BUY_ENTER,
    EXCHANGE_ENTER,
    INVALID_INPUT,
    BUY_FAILED,
    BUY_COIN_SUCCESS,
    EXCHANGE_FAILE,
    EXCHANGE_PENDING,
    COIN_NOT_ENOUGH,
    BUY_COIN,
    SOUND,
    MUSIC,
    SINGLE,
    ONLINE,
    HISTORY,
    SHOP,
    SETTING,
    LOGOUT,
    LOGOUT_CONFIRM,
    BACK,
    CLOSE,
    REFRESH,
    CREATE_ROOM,
    SEARCH,
    JOIN,
    ROOM_NAME,
    ENTER_COST,
    GAME_TIME,
    PLAYER_COUNT,
    LEAVE,
    KICK,
    READY,
    START,
    SQUAD_NOT_FOUND,
    SQUAD_DISMISSED,
    ROOM_FULL,
    SQUAD_GAME_STARTED,
    SQUAD_KICKED,
    SQUAD_START_GAME_FAILED,
    LEVEL_TOO_LOW,
    CREATE_ROOM_LEVEL_LOW,
    ENTER_COST_TOO_LOW,
    ENTER_COST_TOO_HIGH,
    ENTER_COST_INVALID,
    GAME_TIME_INVALID,
    UPGRADE_FAILED,
    HISTORY_FAILED,
    SKIN_USE_FAILED,
    BONUS,
    HOSTS,
    MENU,
    RESULT,
    RECONNECT_MATCH,
};

} // namespace client::language_keys
