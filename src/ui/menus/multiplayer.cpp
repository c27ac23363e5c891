// The multiplayer menu, and the set-up of the player's name and colours.
#include <algorithm>

#include "client/variables.h"
#include "core/cmd.h"
#include "core/player_colors.h"
#include "core/text.h"
#include "net/net.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

// Runs the multiplayer menu and the page on which the host name, the player's name and the colours
// are edited. Opening the set-up page fills two equal copies of these values from the console
// variables; keys change one copy, and accepting compares it with the other and sends just the
// differences. Escape therefore discards the edits without any undo, since the next opening reads
// the variables again. Both cursors live in the static state and keep their places between
// openings.
enum Item { kJoin, kNewGame, kSetup, kItemCount };
// The cursor's order on the set-up page. The values also index kSetupLines, so a new item needs
// its line there, and kSetupItemCount must stay last as the size of the cursor's ring.
enum SetupItem { kHostname, kName, kShirt, kPants, kAccept, kSetupItemCount };

constexpr int kSetupLines[kSetupItemCount] = {40, 56, 80, 104, 140};
// Limits typing and also cuts the values read by OpenSetup, so an edited text never exceeds it.
constexpr size_t kMaxField = 15;

struct Identity {
    std::string hostname;
    std::string name;
    int shirt = 0;
    int pants = 0;
};

struct {
    int cursor = kJoin;
    int setup_cursor = kAccept;
    // Already cut and clamped like the edited copy, so it can differ from what the variables hold.
    Identity original;
    Identity edited;
} state;

void DrawMultiplayer() {
    Menu_DrawPlaqueAndTitle("gfx/p_multi.lmp");
    Menu_DrawPic(72, kMenuTop, "gfx/mp_menu.lmp");
    Menu_DrawDot(state.cursor);
    if (!Menu_HasNetwork()) Menu_PrintWhite(52, 148, "No Communications Available");
}

void MultiplayerKey(int key) {
    Menu_MoveCursor(state.cursor, VerticalStep(key), kItemCount);
    if (key != kKeyEnter) return;
    // Asked for here as well, because Menu_OpenNetwork opens nothing without a transport and the
    // key should still be heard.
    Menu_SetEnterSound();
    switch (state.cursor) {
        case kJoin: return Menu_OpenNetwork(NetworkGoal::Join);
        case kNewGame: return Menu_OpenNetwork(NetworkGoal::Host);
        case kSetup: return Menu_Open(MenuState::Setup);
    }
}

void OpenSetup() {
    // Brings a colour into 0 to kWearableColors - 1, the range that Cycled needs to step through
    // the ring correctly.
    const auto wearable = [](int color) { return std::clamp(color, 0, kWearableColors - 1); };
    state.original = {.hostname = hostname.string.substr(0, kMaxField),
                      .name = cl_name.string.substr(0, kMaxField),
                      .shirt = wearable(ShirtColor(cl_color.integer())),
                      .pants = wearable(TrousersColor(cl_color.integer()))};
    // Copied after the cutting and clamping, so a page left untouched compares equal and sends
    // nothing.
    state.edited = state.original;
}

void DrawField(SetupItem item, std::string_view label, std::string_view text) {
    const int y = kSetupLines[item];
    Menu_Print(64, y, label);
    Menu_DrawTextBox(160, y - kGlyphSize, 16, 1);
    Menu_Print(168, y, text);
    if (state.setup_cursor == item) Menu_DrawTextCursor(168, y, text);
}

void DrawSetup() {
    const Identity& edited = state.edited;
    Menu_DrawPlaqueAndTitle("gfx/p_multi.lmp");
    DrawField(kHostname, "Hostname", edited.hostname);
    DrawField(kName, "Your name", edited.name);
    Menu_Print(64, kSetupLines[kShirt], "Shirt color");
    Menu_Print(64, kSetupLines[kPants], "Pants color");
    Menu_DrawTextBox(64, kSetupLines[kAccept] - kGlyphSize, 14, 1);
    Menu_Print(72, kSetupLines[kAccept], "Accept Changes");
    Menu_DrawPic(160, 64, "gfx/bigbox.lmp");
    // Shows the edited colours, so the player sees them before accepting.
    Menu_DrawTranslatedPic(172, 72, "gfx/menuplyr.lmp", edited.shirt, edited.pants);
    Menu_DrawCursor(56, kSetupLines[state.setup_cursor]);
}

// A name that was too long for its field stays whole unless the field was changed.
void AcceptChanges() {
    const Identity& edited = state.edited;
    const Identity& original = state.original;
    // The comparison is between cut copies: a name of 20 characters appears as its first 15 in
    // both, and leaving it alone sends no command. The quotes keep a name with spaces together as
    // one argument.
    if (edited.name != original.name) Cbuf_AddLine("name " + Quoted(edited.name));
    if (edited.hostname != original.hostname) Cvar_Set(hostname, edited.hostname);
    // The command carries both colours, so a change to one sends the other too: shirt 4 to 5 with
    // pants 3 gives "color 5 3".
    if (edited.shirt != original.shirt || edited.pants != original.pants) {
        Cbuf_AddText(COM_TempPrintf("color %i %i\n", edited.shirt, edited.pants));
    }
    Menu_Open(MenuState::Multiplayer);
}

void ChangeColor(int& color, int key) {
    // Enter works like the right arrow here, and past the last colour the choice wraps to 0.
    const int step = key == kKeyEnter ? 1 : HorizontalStep(key);
    if (step == 0) return;
    Menu_PlaySound(MenuSound::Change);
    color = Cycled(color, step, kWearableColors);
}

void SetupKey(int key) {
    // The cursor moves first, and the same key then goes to the item it reached. An up or down
    // arrow does no harm to a colour, because ChangeColor gets a step of 0 from it.
    Menu_MoveCursor(state.setup_cursor, VerticalStep(key), kSetupItemCount);
    switch (state.setup_cursor) {
        case kHostname: return Menu_EditField(state.edited.hostname, key, kMaxField);
        case kName: return Menu_EditField(state.edited.name, key, kMaxField);
        case kShirt: return ChangeColor(state.edited.shirt, key);
        case kPants: return ChangeColor(state.edited.pants, key);
        case kAccept:
            if (key == kKeyEnter) AcceptChanges();
    }
}

}  // namespace

constexpr MenuPage kMultiplayerPage = {.parent = MenuState::Main, .draw = DrawMultiplayer, .key = MultiplayerKey};
constexpr MenuPage kSetupPage = {
    .parent = MenuState::Multiplayer, .open = OpenSetup, .draw = DrawSetup, .key = SetupKey};
