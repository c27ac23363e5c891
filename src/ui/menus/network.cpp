// The way to a network game: the transport, the port and address, the search for servers and the list of those found.
#include <optional>
#include <utility>

#include "core/cmd.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/net.h"
#include "net/search.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

// Leads from the choice of a transport, through port and address, to a connection or to the
// options of a new game. The goal stored by Menu_OpenNetwork steers the pages: a joining player
// connects to a typed address or searches and picks from the list, while a host goes on to the
// game options. All pages share one static state. Connect closes the menus and notes the current
// page, and the outcome comes back later through Menu_ConnectSucceeded or Menu_ConnectFailed, the
// latter showing that page again with the reason.
constexpr std::string_view kTitle = "gfx/p_multi.lmp";

// One choice on the transport page. Without a local address its dimmed picture is drawn and
// StepTransport passes over it.
struct TransportItem {
    Transport transport;
    std::string_view name;
    int dot;  // The place of the spinning mark, counted in items from the top of the page.
    int y;
    std::string_view picture;
    std::string_view dimmed_picture;
    MenuNotice help;

    bool available() const { return NET_LocalAddress(transport).has_value(); }
};

// clang-format off
constexpr TransportItem kTransports[] = {
    {Transport::Ipx, "IPX", 2, 70, "gfx/netmen3.lmp", "gfx/dim_ipx.lmp",
     {" Novell network LANs    ",
      " or Windows 95 DOS-box. ",
      "",
      "(LAN=Local Area Network)"}},
    {Transport::TcpIp, "TCP/IP", 3, 89, "gfx/netmen4.lmp", "gfx/dim_tcp.lmp",
     {" Commonly used to play  ",
      " over the Internet, but ",
      " also used on a Local   ",
      " Area Network.          "}},
};
// clang-format on
constexpr int kTransportCount = std::size(kTransports);

// The second item starts the search, or for a host leads to the game's options. A host has no third.
enum LanItem { kPort, kProceed, kAddress, kLanItemCount, kNeverOpened = -1 };

// Indexed by LanItem. kNeverOpened is -1 and must not reach this table; OpenLanSettings replaces
// it before the page is drawn.
constexpr int kLanLines[kLanItemCount] = {72, 92, 124};
// Five digits still allow 99999, so EditPort checks against kMaxPort as well.
constexpr size_t kMaxPortDigits = 5;
constexpr int kMaxPort = 65535;
constexpr size_t kMaxAddress = 21;
constexpr int kReasonLine = 148;
constexpr double kNoServersSeconds = 3;

struct {
    NetworkGoal goal = NetworkGoal::Join;
    int transport = -1;  // Each opening steps on, the first one to the first.

    int lan_cursor = kNeverOpened;
    int port = 0;
    std::string address;

    // Empty while a search runs. Once it has ended with no servers, this holds the time at which
    // that was noticed.
    std::optional<double> search_end;
    int server = 0;
    // Whether the list has been sorted since it was opened or last left for a connection.
    // SortServers reads and sets it.
    bool sorted = false;

    MenuState return_to = MenuState::None;  // The menu that waits to hear how its connection attempt ends.
    std::string failure;
} state;

bool Hosting() { return state.goal == NetworkGoal::Host; }

void ForgetAttempt() {
    state.return_to = MenuState::None;
    state.failure.clear();
}

void Connect(const std::string& host) {
    // Must come before Menu_Close, after which Menu_Current reports None and a failure would have
    // no menu to return to.
    state.return_to = Menu_Current();
    Menu_Close();
    Cbuf_AddLine("connect " + Quoted(host));
}

// Transport

void StepTransport(int step) {
    // At most one full round, so the loop ends even if nothing is available. The first opening
    // goes from -1 to (-1 + 1 + 2) % 2 = 0. If only IPX works, a step from it tries TCP/IP and
    // comes back to IPX. A step of 0 moves nothing.
    for (int tries = 0; tries < kTransportCount; ++tries) {
        Menu_MoveCursor(state.transport, step, kTransportCount);
        if (kTransports[state.transport].available()) return;
    }
}

void DrawNetworkType() {
    Menu_DrawPlaqueAndTitle(kTitle);
    for (const TransportItem& item : kTransports) {
        Menu_DrawPic(72, item.y, item.available() ? item.picture : item.dimmed_picture);
    }
    Menu_DrawNotice(134, kTransports[state.transport].help);
    Menu_DrawDot(kTransports[state.transport].dot);
}

void NetworkTypeKey(int key) {
    if (key == kKeyEnter) return Menu_Open(MenuState::LanSettings);
    StepTransport(VerticalStep(key));
}

// Port and address

void OpenLanSettings() {
    // Only the first opening picks a starting item; later ones keep the cursor where it was.
    if (state.lan_cursor == kNeverOpened) {
        state.lan_cursor = kTransports[state.transport].transport == Transport::TcpIp ? kAddress : kProceed;
    }
    // Comes after the choice above, which may itself have picked the address. It also catches a
    // cursor left there by an earlier visit to join a game, as a host has no such item.
    if (Hosting() && state.lan_cursor == kAddress) state.lan_cursor = kProceed;
    // Each opening replaces a port typed earlier, while the address is kept. A page resumed after
    // a failed connection keeps both.
    state.port = NET_DefaultHostPort();
    ForgetAttempt();
}

void DrawLanField(LanItem item, int x, int width, std::string_view text) {
    const int y = kLanLines[item];
    Menu_DrawTextBox(x - kGlyphSize, y - kGlyphSize, width, 1);
    Menu_Print(x, y, text);
    if (state.lan_cursor == item && item != kProceed) Menu_DrawTextCursor(x, y, text);
}

void DrawLanSettings() {
    const TransportItem& transport = kTransports[state.transport];
    const int left = Menu_CentredX(kTitle);
    Menu_DrawPlaqueAndTitle(kTitle);
    Menu_Print(left, kMenuTop, (Hosting() ? "New Game - " : "Join Game - ") + std::string(transport.name));
    Menu_Print(left + 8, 52, "Address:");
    Menu_Print(left + 80, 52, NET_LocalAddress(transport.transport).value_or(""));
    Menu_Print(left + 8, kLanLines[kPort], "Port");
    DrawLanField(kPort, left + 80, 6, std::to_string(state.port));
    if (Hosting()) {
        DrawLanField(kProceed, left + 16, 2, "OK");
    } else {
        Menu_Print(left + 8, kLanLines[kProceed], "Search for local games...");
        Menu_Print(left + 8, 108, "Join game at:");
        DrawLanField(kAddress, left + 24, 22, state.address);
    }
    Menu_DrawCursor(left, kLanLines[state.lan_cursor]);
    Menu_PrintWhite(left + 8, kReasonLine, state.failure);
}

void EditPort(int key) {
    // Menu_EditField would take any printable character, so all but digits and Backspace stop
    // here. Enter is dropped too.
    if (key != kKeyBackspace && (key < '0' || key > '9')) return;
    std::string text = std::to_string(state.port);
    Menu_EditField(text, key, kMaxPortDigits);
    // Text that gives no number counts as 0, as when the last digit is deleted. A value out of
    // range leaves the port alone: after 6553, a 5 makes 65535, but a 6 would make 65536 and is
    // ignored.
    if (const int port = ParseInt(text).value_or(0); port <= kMaxPort) state.port = port;
}

void LeaveLanSettings() {
    // Added to the command buffer ahead of the "connect" that Connect may add.
    Cbuf_AddText("stopdemo\n");
    NET_SetHostPort(state.port);
    // The cursor is on the address or the second item here, since LanSettingsKey hands the port's
    // keys to EditPort and returns.
    if (state.lan_cursor == kAddress) return Connect(state.address);
    Menu_Open(Hosting() ? MenuState::GameOptions : MenuState::ServerSearch);
}

void LanSettingsKey(int key) {
    // kAddress is 2, which doubles as a host's item count: the cursor then moves between 0 and 1
    // and cannot reach the address.
    Menu_MoveCursor(state.lan_cursor, VerticalStep(key), Hosting() ? kAddress : kLanItemCount);
    if (state.lan_cursor == kPort) return EditPort(key);
    if (state.lan_cursor == kAddress) Menu_EditField(state.address, key, kMaxAddress);
    if (key == kKeyEnter) LeaveLanSettings();
}

// The search

void StartSearch() {
    // Cancels the sound that Menu_Resume has just asked for. This works because Menu_Open calls
    // the page's open function afterwards.
    Menu_SetEnterSound(false);
    // A time left from an earlier search would make this one seem long over, and the page would
    // close at once if nothing was found.
    state.search_end.reset();
    NET_SlistCommand({.silent = true, .include_local = false});
}

void FollowSearch() {
    // Called before each drawing, so the search advances by one poll per frame and the menu stays
    // responsive.
    if (NET_SearchInProgress()) return NET_Poll();
    if (!NET_HostCache().empty()) return Menu_Open(MenuState::ServerList);
    // Set on the first frame that finds the search over and the list empty. If that is at 100.0
    // seconds, the message stays until the first frame at 103.0 or later, which returns to the
    // port and address.
    if (!state.search_end) state.search_end = realtime;
    if (realtime - *state.search_end >= kNoServersSeconds) Menu_Open(MenuState::LanSettings);
}

void DrawSearch() {
    Menu_DrawTitle(kTitle);
    Menu_DrawTextBox(108, 32, 12, 1);
    Menu_Print(116, 40, "Searching...");
    if (state.search_end) Menu_PrintWhite(72, 64, "No Zarnu servers found");
}

// The servers found

int ServerCount() { return static_cast<int>(NET_HostCache().size()); }

void OpenServerList() {
    state.server = 0;
    state.sorted = false;
    ForgetAttempt();
}

// A connection attempt may search again, so the list that it returns to can be another.
void SortServers() {
    // Sorts once and not on every frame. Connect leads away without a new opening, so
    // ServerListKey clears the flag to have the list sorted again on return.
    if (!std::exchange(state.sorted, true)) NET_SortHostCache();
    if (state.server >= ServerCount()) state.server = 0;
}

void DrawServerList() {
    Menu_DrawTitle(kTitle);
    // Rows follow the order of the host cache, so state.server serves both as the row of the
    // cursor and as the index that ServerListKey connects to.
    for (int index = 0; const hostcache_t& host : NET_HostCache()) {
        Menu_Print(16, MenuLine(index++), NET_HostLine(host));
    }
    Menu_DrawCursor(0, MenuLine(state.server));
    Menu_PrintWhite(16, kReasonLine, state.failure);
}

void ServerListKey(int key) {
    Menu_MoveCursor(state.server, AnyArrowStep(key), ServerCount());
    if (key == kKeySpace) return Menu_Open(MenuState::ServerSearch);
    if (key != kKeyEnter || state.server >= ServerCount()) return;
    // Played at once instead of through Menu_SetEnterSound: Connect closes the menus, and
    // Menu_Draw would not play it until one was shown again.
    Menu_PlaySound(MenuSound::Choose);
    state.sorted = false;
    Connect(NET_HostCache()[state.server].connect_name);
}

}  // namespace

constexpr MenuPage kNetworkTypePage = {
    .parent = MenuState::Multiplayer, .open = [] { StepTransport(1); }, .draw = DrawNetworkType, .key = NetworkTypeKey};
constexpr MenuPage kLanSettingsPage = {
    .parent = MenuState::NetworkType, .open = OpenLanSettings, .draw = DrawLanSettings, .key = LanSettingsKey};
// With neither a parent nor a key function, this page ignores all keys, Escape included;
// FollowSearch is what leads on from it.
constexpr MenuPage kServerSearchPage = {.open = StartSearch, .update = FollowSearch, .draw = DrawSearch};
constexpr MenuPage kServerListPage = {.parent = MenuState::LanSettings,
                                      .open = OpenServerList,
                                      .update = SortServers,
                                      .draw = DrawServerList,
                                      .key = ServerListKey};

bool Menu_HasNetwork() { return NET_LocalAddress(Transport::TcpIp) || NET_LocalAddress(Transport::Ipx); }

void Menu_OpenNetwork(NetworkGoal goal) {
    state.goal = goal;
    // Without a transport no page opens, which also spares StepTransport a round with nothing to
    // find.
    if (Menu_HasNetwork()) Menu_Open(MenuState::NetworkType);
}

// Forgetting the page keeps a later failure, from an attempt not begun in the menus, from bringing
// it up.
void Menu_ConnectSucceeded() { ForgetAttempt(); }

void Menu_ConnectFailed(std::string_view reason) {
    // Keeps the first line, as the pages have one row for it. Without a line break, find returns
    // npos and substr takes the whole text.
    state.failure = reason.substr(0, reason.find('\n'));
    // Resumed and not opened, because the open functions of both pages that connect call
    // ForgetAttempt and would wipe the reason. The exchange lets each attempt bring its page back
    // once.
    if (state.return_to != MenuState::None) Menu_Resume(std::exchange(state.return_to, MenuState::None));
}
