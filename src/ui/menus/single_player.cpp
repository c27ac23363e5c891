// The single-player menu, and the slots from which games are loaded and to which they are saved.
#include <algorithm>
#include <optional>

#include "client/client.h"
#include "core/cmd.h"
#include "core/paths.h"
#include "core/text.h"
#include "net/hooks.h"
#include "scene/client_state.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"
#include "ui/screen.h"

namespace {

// Runs the single-player menu and the pages for loading and saving, which list twenty slots.
// Opening either page reads the comment of every savegame into the shared state, and drawing and
// key handling then use that copy, so the list shows the files as they were when the page opened.
// The games themselves are started, loaded and saved by console commands, queued once the menu has
// been closed.
enum Item { kNewGame, kLoad, kSave, kItemCount };

constexpr int kSlotCount = 20;
// Longer comments are cut to this many characters.
constexpr size_t kMaxComment = 39;

struct {
    int cursor = kNewGame;
    // Shared by the load and save pages, so a slot chosen on one is already under the cursor on
    // the other.
    int slot = 0;
    std::array<std::optional<std::string>, kSlotCount> comments;  // None for an unused slot.
} state;

// The question is asked only if a server is active, and a "no" leaves the menu open. The
// disconnect must be queued ahead of the other commands, so that the old game ends before the new
// one is set up.
void StartNewGame() {
    const bool playing = net_hooks.server_status().active;
    if (playing && !SCR_AskYesNo("Are you sure you want to\nstart a new game?\n")) return;
    Menu_Close();
    if (playing) Cbuf_AddText("disconnect\n");
    Cbuf_AddText("maxplayers 1\n");
    Cbuf_AddText("map start\n");
}

void DrawSinglePlayer() {
    Menu_DrawPlaqueAndTitle("gfx/ttl_sgl.lmp");
    Menu_DrawPic(72, kMenuTop, "gfx/sp_menu.lmp");
    Menu_DrawDot(state.cursor);
}

void SinglePlayerKey(int key) {
    Menu_MoveCursor(state.cursor, VerticalStep(key), kItemCount);
    if (key != kKeyEnter) return;
    Menu_SetEnterSound();
    switch (state.cursor) {
        case kNewGame: return StartNewGame();
        case kLoad: return Menu_Open(MenuState::Load);
        case kSave: return Menu_OpenSave();
    }
}

// Cuts the next word off the front of the text: " 5\nThe_Hall 1" yields "5" and leaves "\nThe_Hall
// 1". Text with nothing but blanks yields an empty word and ends up empty. The word is a view into
// the caller's buffer.
std::string_view TakeWord(std::string_view& text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
    text.remove_prefix(word.size());
    return word;
}

// A savegame begins with its version and its comment.
std::optional<std::string> ReadComment(int slot) {
    const std::optional<Bytes> file = COM_ReadGameFile(COM_TempPrintf("s%i.sav", slot));
    if (!file) return std::nullopt;
    std::string_view text = AsText(*file);
    TakeWord(text);
    // Copied, because the text is a view into the file's bytes, which go away on return. The
    // comment is stored as one word with underscores for its spaces, so "The_Hall" is shown as
    // "The Hall".
    std::string comment(TakeWord(text).substr(0, kMaxComment));
    std::replace(comment.begin(), comment.end(), '_', ' ');
    return comment;
}

void ScanSlots() {
    for (int slot = 0; slot < kSlotCount; ++slot) state.comments[slot] = ReadComment(slot);
}

void DrawSlots(std::string_view title) {
    Menu_DrawTitle(title);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        Menu_Print(16, MenuLine(slot), state.comments[slot].value_or("--- UNUSED SLOT ---"));
    }
    Menu_DrawCursor(8, MenuLine(state.slot));
}

void LoadKey(int key) {
    Menu_MoveCursor(state.slot, AnyArrowStep(key), kSlotCount);
    if (key != kKeyEnter) return;
    Menu_PlaySound(MenuSound::Choose);
    // An unused slot makes the sound but leaves the menu open.
    if (!state.comments[state.slot]) return;
    Menu_Close();
    SCR_BeginLoading();
    Cbuf_AddText(COM_TempPrintf("load s%i\n", state.slot));
}

// Unlike loading, this takes used and unused slots alike, without a question.
void SaveKey(int key) {
    Menu_MoveCursor(state.slot, AnyArrowStep(key), kSlotCount);
    if (key != kKeyEnter) return;
    Menu_Close();
    Cbuf_AddText(COM_TempPrintf("save s%i\n", state.slot));
}

}  // namespace

constexpr MenuPage kSinglePlayerPage = {.parent = MenuState::Main, .draw = DrawSinglePlayer, .key = SinglePlayerKey};
constexpr MenuPage kLoadPage = {
    .parent = MenuState::SinglePlayer, .open = ScanSlots, .draw = [] { DrawSlots("gfx/p_load.lmp"); }, .key = LoadKey};
constexpr MenuPage kSavePage = {
    .parent = MenuState::SinglePlayer, .open = ScanSlots, .draw = [] { DrawSlots("gfx/p_save.lmp"); }, .key = SaveKey};

// Does nothing unless a game for one player is running here and no intermission is on. The present
// menu then stays open.
void Menu_OpenSave() {
    const ServerStatus server = net_hooks.server_status();
    if (server.active && server.max_clients == 1 && cl.intermission == Intermission::None) Menu_Open(MenuState::Save);
}
