// The options menu and the four menus of settings behind it.
#include <algorithm>

#include "core/cvar.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"
#include "ui/menus/rows.h"

namespace {

// Describes the options menu and its four settings menus as constant tables of rows, and turns
// keys into cursor moves and changes of the row under the cursor. A RowMenu pairs a table with its
// cursor; drawing hands both to Menu_DrawRows, and a key moves the cursor before the chosen row
// goes to Menu_ChangeRow. The settings menus share one pair of functions, which SettingsPage binds
// to a given menu, while the options menu, which holds only links, has its own.
constexpr std::string_view kTitle = "gfx/p_option.lmp";

constexpr float kWalkingSpeed = 200;
constexpr float kRunningSpeed = 400;
constexpr float kFarthestFog = 4096;
constexpr float kThinnestFogBank = 500;

// Any speed above 200 counts as running, so a value of 300 shows as on and flips to 200. From 200
// or less, OtherPace gives 400.
bool IsRunning(float speed) { return speed > kWalkingSpeed; }
float OtherPace(float speed) { return IsRunning(speed) ? kWalkingSpeed : kRunningSpeed; }

// Keeps at least 500 between the two ends of the fog: with gl_fogend at 2000, a start of 1800
// becomes 1500. BeyondFogStart holds the same gap from the other side, so both must use the same
// constant.
float BeforeFogEnd(float start) { return std::min(start, Cvar_VariableValue("gl_fogend") - kThinnestFogBank); }
// With gl_fogstart at 1000, an end of 1200 becomes 1500.
float BeyondFogStart(float end) { return std::max(end, Cvar_VariableValue("gl_fogstart") + kThinnestFogBank); }

constexpr MenuRow kOptionsRows[] = {
    {"Controls", {}, Link{MenuState::Controls}},
    {"Sound", {}, Link{MenuState::Sound}},
    {"Video", {}, Link{MenuState::Video}},
    {"Misc", {}, Link{MenuState::Misc}},
};

// Always Run is judged by cl_forwardspeed alone, and cl_backspeed merely follows it. Invert Mouse
// changes the sign of m_pitch and keeps its size: 0.022 becomes -0.022 and back.
constexpr MenuRow kControlsRows[] = {
    {"Bind Keys", {}, Link{MenuState::KeyBindings}},
    {"Mouse Speed", "sensitivity", Slider{.step = 0.5f, .min = 1, .max = 11}},
    {"Always Run", "cl_forwardspeed", Switch{.is_on = IsRunning, .flipped = OtherPace, .twin = "cl_backspeed"}},
    {"Invert Mouse", "m_pitch", Switch{[](float pitch) { return pitch < 0; }, [](float pitch) { return -pitch; }}},
    {"Lookspring", "lookspring", Switch{}},
    {"Lookstrafe", "lookstrafe", Switch{}},
};

constexpr MenuRow kSoundRows[] = {
    {"CD Music Volume", "bgmvolume", Slider{}},
    {"Sound Volume", "volume", Slider{}},
};

constexpr Slider kSkySlider = {.step = 0.5f, .max = 64, .ends = {{0, 1}}};

// Brightness runs backwards: its variable falls from 1 to 0.5 as the slider goes right. The right
// arrow adds -0.05, so 0.7 becomes 0.65, which on a rail from 1 to 0.5 is a move from 60 to 70
// percent of the way. The sign of the step and the order of the ends must therefore change
// together.
constexpr MenuRow kVideoRows[] = {
    {"Screen size", "viewsize", Slider{.step = 10, .min = 30, .max = 120}},
    {"Brightness", "brightness", Slider{.step = -0.05f, .min = 0.5f, .ends = {{1, 0.5f}}}},
    {"Shadows", "r_shadows", Switch{}},
    {"Water Alpha", "r_wateralpha", Slider{}},
    {"Console Alpha", "con_alpha", Slider{}},
    {"Status Bar Alpha", "sbar_alpha", Slider{}},
    {"Glows", "gl_glows", Switch{}},
    {"Fullbrights", "gl_fbr", Switch{}},
    {"Enviroment Mapping", "gl_envmap", Switch{}},
    {"Underwater Caustics", "gl_caustics", Switch{}},
    {"Fading CenterPrints", "centerfade", Switch{}},
    {"Fog", "gl_fogenable", Switch{}},
    {"Fog Start", "gl_fogstart", Slider{.step = 50, .max = kFarthestFog, .restrain = BeforeFogEnd}},
    {"Fog End", "gl_fogend",
     Slider{.step = 50,
            .min = kThinnestFogBank,
            .max = kFarthestFog,
            .ends = {{0, kFarthestFog}},
            .restrain = BeyondFogStart}},
    {"Red Fog", "gl_fogred", Slider{.tint = MakeColor(1, 0.3f, 0.3f)}},
    {"Green Fog", "gl_foggreen", Slider{.tint = MakeColor(0.3f, 1, 0.3f)}},
    {"Blue Fog", "gl_fogblue", Slider{.tint = MakeColor(0.3f, 0.5f, 1)}},
    {"Crosshair", "crosshair", Slider{.step = 1, .max = 10}},
    {"GeoCaustic", "gl_geocaustics", Switch{}},
    {"AutoLavaFire", "r_autolava", Switch{}},
    {"AutoTeleport", "r_autotele", Switch{}},
    {"AutoFogwater", "r_autofogwater", Switch{}},
    {"ExtraFX Level", "extra_fx", Slider{.step = 1, .max = 10}},
    {"Particle Near Limit", "gl_particle_limiter", Slider{.step = 0.5f, .max = 20}},
    {"Weapon Bobing Style", "cl_bobz2", Slider{.step = 0.5f, .max = 4, .ends = {{0, 1}}}},
    {"Sky Flat", "sv_skyflattern", kSkySlider},
    {"Sky Speed", "sv_skyspeedscale", kSkySlider},
    {"Sky Size", "sv_skydim", kSkySlider},
    {"Sky Slow", "sv_skyvalue", kSkySlider},
};

constexpr MenuRow kMiscRows[] = {
    {"Improved Aiming", "impaim", Switch{}},   {"Chase Camera", "chase_active", Switch{}},
    {"Clear Clip Area", "gl_clear", Switch{}}, {"Show Weapon", "r_drawviewmodel", Switch{}},
    {"Mouse Look", "in_mlook", Switch{}},      {"Fps Counter", "show_fps", Switch{}},
    {"Boobing Items", "r_bobbing", Switch{}},  {"Wave Size", "r_wave", Slider{.step = 1, .max = 20}},
    {"MapShots", "mapshots", Switch{}},
};

struct RowMenu {
    std::span<const MenuRow> rows;
    bool enter_chimes = true;  // Besides the sound of the change.
    // Nothing here resets it, so a menu comes back on the row where it was left.
    int cursor = 0;
};

RowMenu options = {kOptionsRows};
RowMenu controls = {kControlsRows};
RowMenu sound = {.rows = kSoundRows, .enter_chimes = false};
RowMenu video = {kVideoRows};
RowMenu misc = {kMiscRows};

void DrawOptions() {
    Menu_DrawPlaqueAndTitle(kTitle);
    Menu_DrawRows(options.rows, options.cursor);
}

void OptionsKey(int key) {
    Menu_MoveCursor(options.cursor, VerticalStep(key), std::size(kOptionsRows));
    if (key == kKeyEnter) Menu_ChangeRow(options.rows[options.cursor], 1);
}

// The longer labels leave no room for the plaque.
void DrawSettings(const RowMenu& menu) {
    Menu_DrawTitle(kTitle);
    Menu_DrawRows(menu.rows, menu.cursor);
}

void SettingsKey(RowMenu& menu, int key) {
    Menu_MoveCursor(menu.cursor, VerticalStep(key), static_cast<int>(menu.rows.size()));
    // Enter counts as a step to the right, so one path serves sliders, switches and links. A key
    // without a direction ends here, after any move of the cursor.
    const int direction = key == kKeyEnter ? 1 : HorizontalStep(key);
    if (direction == 0) return;
    if (key == kKeyEnter && menu.enter_chimes) Menu_SetEnterSound();
    Menu_PlaySound(MenuSound::Change);
    Menu_ChangeRow(menu.rows[menu.cursor], direction);
}

// The menu is a template argument, so the lambdas can name it without a capture and the page can
// be a constant expression. This works only for menus with static storage.
template <RowMenu& menu>
constexpr MenuPage SettingsPage() {
    return {.parent = MenuState::Options,
            .draw = [] { DrawSettings(menu); },
            .key = [](int key) { SettingsKey(menu, key); }};
}

}  // namespace

constexpr MenuPage kOptionsPage = {.parent = MenuState::Main, .draw = DrawOptions, .key = OptionsKey};
constexpr MenuPage kControlsPage = SettingsPage<controls>();
constexpr MenuPage kSoundPage = SettingsPage<sound>();
constexpr MenuPage kVideoPage = SettingsPage<video>();
constexpr MenuPage kMiscPage = SettingsPage<misc>();
