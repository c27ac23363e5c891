// For games with player classes: shows each class's picture, and tells the game's rules of the choice by an impulse.
#include "core/cmd.h"
#include "core/text.h"
#include "ui/menus/drawing.h"
#include "ui/menus/page.h"

namespace {

constexpr std::string_view kPictures[] = {
    "gfx/mech/mech3.lmp", "gfx/mech/spider3.lmp", "gfx/mech/fallen3.lmp", "gfx/mech/harv3.lmp",
    "gfx/mech/zepe3.lmp", "gfx/mech/herc3.lmp",   "gfx/mech/mamu3.lmp",   "gfx/mech/heav3.lmp",
};
constexpr int kFirstImpulse = 33;

int chosen_class = 0;

void DrawClassSelection() {
    Menu_Print(16, 22, ".:: Select your Class ::.");
    Menu_DrawPic(Menu_CentredX(kPictures[chosen_class]), 60, kPictures[chosen_class]);
}

void ClassSelectionKey(int key) {
    Menu_MoveCursor(chosen_class, VerticalStep(key), std::size(kPictures));
    if (HorizontalStep(key) != 0) Menu_PlaySound(MenuSound::Change);
    if (key == kKeyEnter) Cbuf_AddText(COM_TempPrintf("impulse %i\n", kFirstImpulse + chosen_class));
    if (key == kKeyEnter || key == kKeyEscape) Menu_Close();
}

}  // namespace

constexpr MenuPage kClassSelectionPage = {.draw = DrawClassSelection, .key = ClassSelectionKey};
