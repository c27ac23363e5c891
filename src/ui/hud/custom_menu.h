// A one-page menu over the game that lives wholly in console variables, so that a script or game logic can define it:
// "menu_0" is the title, "menu_1" to "menu_9" are the lines, and "xmenu_1" to "xmenu_9" their commands.
#pragma once

// Also registers the names of the automap and of the HUD elements.
void Menu_CustomInit();

// The automap, then the menu.
void Menu_DrawCustom();
