/*
 * Draws the entries of the hud_elements table and fills them from console commands or a builtin.
 * Both ways in turn a name into a path with PicturePath, ask for a free entry and let LoadPicture
 * load, place and store the picture. An entry lives until its in_use flag is cleared, which
 * unloading does by tag. Each draw walks the table in order, so later entries cover earlier ones,
 * and then goes on to the automap and the text-defined menu.
 */
#include "ui/hud/elements.h"

#include "core/cmd.h"
#include "core/console.h"
#include "core/files.h"
#include "core/text.h"
#include "render/hud_placement.h"
#include "scene/screen_state.h"
#include "ui/hud/custom_menu.h"
#include "vm/builtins.h"

namespace {

constexpr int kLoadHudBuiltin = 183;
constexpr float kOpaqueValue = 255;

// Copies that would be off the screen are not drawn: a row may be 32767 long.
void DrawRow(const hudelement_t& row) {
    const pic_t* const picture = Draw_CachePic(row.picture);
    if (!picture) return;
    // Copies start at `at` and move by `step`: from x 10 with a step of 24, three copies stand at
    // 10, 34 and 58. A count of zero or less draws none.
    for (int i = 0; i < row.count; ++i) {
        const int x = row.at.x + i * row.step.x;
        const int y = row.at.y + i * row.step.y;
        if (x < vid.width && y < vid.height && x > -picture->width && y > -picture->height) Draw_Pic(x, y, picture);
    }
}

void DrawFaded(const hudelement_t& element, float alpha) {
    const DrawScope scope;
    gl_state.env = TexEnv::Modulate;
    Draw_AlphaPic(element.at.x, element.at.y, Draw_CachePic(element.picture), alpha);
}

// The kind decides what the other fields mean. For text, `picture` holds the words themselves and
// not a path; for PercentAlpha, `count` is the alpha in hundredths, so 50 gives 0.5, while
// ValueAlpha takes `value` as it is.
void Draw(const hudelement_t& element) {
    switch (element.kind) {
        case HudKind::Row: return DrawRow(element);
        case HudKind::Text: return Draw_String(element.at.x, element.at.y, element.picture);
        case HudKind::PercentAlpha: return DrawFaded(element, static_cast<float>(element.count) * 0.01f);
        case HudKind::ValueAlpha: return DrawFaded(element, element.value);
        default: return Draw_Pic(element.at.x, element.at.y, Draw_CachePic(element.picture));
    }
}

// The joined name is a temporary that dies with this expression, so the cut result is copied into
// a string before returning. Checking and loading then both use the same cut path.
std::string PicturePath(std::string_view name) { return std::string(Hud_CutPicture("pics/" + std::string(name))); }

void LoadPicture(hudelement_t& element, const std::string& path, std::string_view tag, int anchor,
                 ScreenPoint position) {
    const pic_t* const picture = Draw_CachePic(path);
    // Returning before the entry is written leaves it free for the next load.
    if (!picture || picture->texture == 0) return Con_Printf("Pic not load\n");

    const ScreenPoint at = Hud_PlaceByAnchor(anchor, position.x, position.y, picture);
    Con_Printf("pic %s, hudx %d, hudy %d\n", path.c_str(), at.x, at.y);
    // Assigning a whole new element resets the fields not named here to their defaults, so nothing
    // of the entry's former use remains.
    element = {.in_use = true, .at = at, .tag = std::string(Hud_CutTag(tag)), .picture = path, .value = kOpaqueValue};
}

void Hud_Load_f() {
    // The count includes the command's own name: 5 is the form without a tag, 6 the one with it.
    if (Cmd_Argc() != 5 && Cmd_Argc() != 6) {
        return Con_Printf(
            "usage: loadhud <hudfile> <org> <px> <py> <tag>\n"
            "       loadhud <hudfile> <org> <px> <py>\n"
            " Default tag is 'hud'\n");
    }
    hudelement_t* const element = Hud_FindFree();
    if (!element) return;

    const std::string path = PicturePath(Cmd_Argv(1));
    if (!COM_FileExists(path)) return Con_Printf("Pic not found\n");
    // An argument that is no number counts as 0.
    const auto number = [](int argument) { return ParseInt(Cmd_Argv(argument)).value_or(0); };
    LoadPicture(*element, path, Cmd_Argc() == 6 ? Cmd_Argv(5) : "hud", number(2), {number(3), number(4)});
}

// Several elements may share a tag, as all those loaded without one do, so it clears matches until
// none is found. The loop relies on Hud_FindTag passing over entries no longer in use.
void Hud_Unload_f() {
    if (Cmd_Argc() != 2) return Con_Printf("usage: unloadhud <tag>\n");
    while (hudelement_t* const element = Hud_FindTag(Cmd_Argv(1))) element->in_use = false;
}

void Hud_List_f() {
    for (const hudelement_t& element : hud_elements) {
        if (!element.in_use) continue;
        Con_Printf("hudfile:'%s', x:'%d' y:'%d'\n", element.tag.c_str(), element.at.x, element.at.y);
    }
}

// Takes the tag before the anchor and position, unlike the console command. A missing picture is
// reported by LoadPicture, as there is no separate file check here.
void PF_LoadHud(std::string_view name, std::string_view tag, int anchor, int x, int y) {
    Con_Printf("hello from loadhud\n");
    if (hudelement_t* const element = Hud_FindFree()) LoadPicture(*element, PicturePath(name), tag, anchor, {x, y});
}

constexpr BuiltinRow kBuiltins[] = {{kLoadHudBuiltin, Builtin<PF_LoadHud>}};

}  // namespace

void Hud_InitCommands() {
    Cmd_AddCommands({{"loadhud", Hud_Load_f}, {"unloadhud", Hud_Unload_f}, {"listhud", Hud_List_f}});
    PR_RegisterBuiltins(kBuiltins);
}

void Hud_DrawElements() {
    // Leaves out the automap and the menu as well, since they are drawn from here.
    if (scr.console_forced_up) return;
    for (const hudelement_t& element : hud_elements) {
        if (element.in_use) Draw(element);
    }
    Menu_DrawCustom();
}
