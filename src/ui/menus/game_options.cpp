// The rules and the level of a multiplayer game that is about to start on this machine.
#include <algorithm>

#include "client/client.h"
#include "core/args.h"
#include "core/cmd.h"
#include "core/host_state.h"
#include "core/text.h"
#include "net/hooks.h"
#include "ui/menus/drawing.h"
#include "ui/menus/levels.h"
#include "ui/menus/page.h"

namespace {

constexpr int kFewestPlayers = 2;
constexpr double kNoticeSeconds = 5;
constexpr MenuNotice kPlayerLimitNotice = {"  More than 4 players   ", " requires using command ",
                                           "line parameters; please ", "   see techinfo.txt.    "};

constexpr std::string_view kTeamRules[] = {
    "Off", "No Friendly Fire", "Friendly Fire", "Tag", "Capture the Flag", "One Flag CTF", "Three Team CTF"};
constexpr std::string_view kSkills[] = {"Easy difficulty", "Normal difficulty", "Hard difficulty",
                                        "Nightmare difficulty"};

// Outlives the page, so reopening the menu brings back the last choices. A max_players of 0 means
// that none has been taken from the server yet, and episode and level are indices into the lists
// below episodes.
struct {
    int cursor = 0;
    int max_players = 0;
    double notice_end = 0;
    std::vector<MenuEpisode> episodes;
    int episode = 0;
    int level = 0;
} state;

// Needs episodes to be filled and episode to be in range, which OpenGameOptions sees to before it
// asks for the levels. The reference points into state.episodes and does not survive its
// replacement.
const std::vector<MenuLevel>& Levels() { return state.episodes[state.episode].levels; }

std::span<const std::string_view> TeamRules() {
    constexpr size_t kBasicRules = 3;
    // The first three rules are offered without the mevor expansion, and all seven with it.
    return std::span(kTeamRules).first(COM_Expansions().mevor ? std::size(kTeamRules) : kBasicRules);
}

// A variable can hold a number that has no name here, for instance when set at the console.
// Teamplay 5 with three rules on offer then reads "Off", and skill 7 reads "Nightmare difficulty".
std::string NameOf(const cvar_t& variable, std::span<const std::string_view> names, std::string_view otherwise) {
    const int index = variable.integer();
    return std::string(index >= 0 && index < std::ssize(names) ? names[index] : otherwise);
}

std::string LimitText(const cvar_t& limit, const char* unit) {
    return limit.on() ? COM_TempPrintf("%i %s", limit.integer(), unit) : "none";
}

// Past either end of 0 to `highest`, the variable goes to the other.
void CycleVariable(cvar_t& variable, int change, int highest) {
    const float value = variable.value + static_cast<float>(change);
    const float top = static_cast<float>(highest);
    // Overshooting goes to the far end instead of stopping at the near one: with a top of 100, 95
    // + 10 gives 0, and 5 - 10 gives 100.
    Cvar_SetValue(variable, value > top ? 0 : value < 0 ? top : value);
}

// With a limit of 4, a step up from 4 leaves the number at 4 and starts the notice. The lower
// bound is applied last, so the result is at least 2 even if the limit is smaller.
void ChangeMaxPlayers(int step) {
    const int limit = net_hooks.server_status().client_limit;
    if (state.max_players + step > limit) state.notice_end = realtime + kNoticeSeconds;
    state.max_players = std::max(std::min(state.max_players + step, limit), kFewestPlayers);
}

void ChangeEpisode(int step) {
    state.episode = Cycled(state.episode, step, static_cast<int>(state.episodes.size()));
    // The new episode may have fewer levels, so the old index could point past its end.
    state.level = 0;
}

// One line of the menu. Both functions are plain pointers, which lambdas without captures convert
// to, so they work on the shared state and the console variables.
struct Option {
    int y;
    std::string_view label;
    std::string (*text)();
    void (*change)(int step);
};

// The cursor's first place, above these, is the button that begins the game.
constexpr int kBeginLine = 40;
// The order here is the order of the cursor's places. Game Type ignores the direction of the step,
// having just two values; the frag limit moves by 10 up to 100 and the time limit by 5 up to 60.
constexpr Option kOptions[] = {
    {56, "      Max players", [] { return std::to_string(state.max_players); }, ChangeMaxPlayers},
    {64, "        Game Type", [] { return std::string(coop.on() ? "Cooperative" : "Deathmatch"); },
     [](int) { Cvar_SetValue(coop, coop.on() ? 0 : 1); }},
    {72, "        Teamplay", [] { return NameOf(teamplay, TeamRules(), kTeamRules[0]); },
     [](int step) { CycleVariable(teamplay, step, static_cast<int>(TeamRules().size()) - 1); }},
    {80, "            Skill", [] { return NameOf(skill, kSkills, std::span(kSkills).back()); },
     [](int step) { CycleVariable(skill, step, std::size(kSkills) - 1); }},
    {88, "       Frag Limit", [] { return LimitText(fraglimit, "frags"); },
     [](int step) { CycleVariable(fraglimit, 10 * step, 100); }},
    {96, "       Time Limit", [] { return LimitText(timelimit, "minutes"); },
     [](int step) { CycleVariable(timelimit, 5 * step, 60); }},
    {112, "         Episode", [] { return std::string(state.episodes[state.episode].name); }, ChangeEpisode},
    {120, "           Level", [] { return std::string(Levels()[state.level].description); },
     [](int step) { state.level = Cycled(state.level, step, static_cast<int>(Levels().size())); }},
};

// Place 0 is the begin button and gives null, so callers must test the result. Place 1 is
// kOptions[0].
const Option* SelectedOption() { return state.cursor == 0 ? nullptr : &kOptions[state.cursor - 1]; }

void OpenGameOptions() {
    const ServerStatus server = net_hooks.server_status();
    if (state.max_players == 0) state.max_players = server.max_clients;
    // A server set up for a single player reports too few to be a useful start, so its upper limit
    // is taken instead.
    if (state.max_players < kFewestPlayers) state.max_players = server.client_limit;

    // Maps may have gone since the last time.
    state.episodes = Menu_Episodes();
    // The episode is corrected first, because Levels() uses it as an index.
    if (state.episode >= std::ssize(state.episodes)) state.episode = 0;
    if (state.level >= std::ssize(Levels())) state.level = 0;
}

void DrawGameOptions() {
    Menu_DrawPlaqueAndTitle("gfx/p_multi.lmp");
    Menu_DrawTextBox(152, kBeginLine - kGlyphSize, 10, 1);
    Menu_Print(160, kBeginLine, "begin game");
    for (const Option& option : kOptions) {
        Menu_Print(0, option.y, option.label);
        Menu_Print(160, option.y, option.text());
    }
    Menu_Print(160, 128, Levels()[state.level].map);
    Menu_DrawCursor(144, SelectedOption() ? SelectedOption()->y : kBeginLine);
    // The notice disappears by the clock, without a key press.
    if (realtime < state.notice_end) Menu_DrawNotice(138, kPlayerLimitNotice);
}

// The commands are queued as text and run in the order they are added, so the player count is set
// before the map starts. The loading screen is called for directly, ahead of that.
void BeginGame() {
    Menu_Close();
    if (net_hooks.server_status().active) Cbuf_AddText("disconnect\n");
    Cbuf_AddText("listen 0\n");  // "maxplayers" listens again, on the port that was chosen.
    Cbuf_AddText(COM_TempPrintf("maxplayers %i\n", state.max_players));
    SCR_BeginLoading();
    Cbuf_AddLine("map " + Quoted(Levels()[state.level].map));
}

void GameOptionsKey(int key) {
    // The count is the eight options plus the begin button. The cursor moves before the option is
    // looked up, so the code below sees the new place.
    Menu_MoveCursor(state.cursor, VerticalStep(key), 1 + std::size(kOptions));
    const Option* const option = SelectedOption();
    if (key == kKeyEnter) {
        Menu_PlaySound(MenuSound::Choose);
        // Enter on an option acts like one step to the right.
        option ? option->change(1) : BeginGame();
    } else if (option && HorizontalStep(key) != 0) {
        Menu_PlaySound(MenuSound::Change);
        option->change(HorizontalStep(key));
    }
}

}  // namespace

constexpr MenuPage kGameOptionsPage = {
    .parent = MenuState::NetworkType, .open = OpenGameOptions, .draw = DrawGameOptions, .key = GameOptionsKey};
