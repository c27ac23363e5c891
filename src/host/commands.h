// The host's own console commands.
#pragma once

// Starting, changing, saving, loading and leaving a game.
void Host_RegisterGameCommands();

// Directory listings, and the files that keep a map's or a menu's settings.
void Host_RegisterListingCommands();
void Host_RegisterSettingsCommands();
