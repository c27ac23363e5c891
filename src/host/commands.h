// The host's own console commands.
#pragma once

// Starting, changing, saving, loading and leaving a game.
void Host_RegisterGameCommands();

// Directory listings, and the files that keep a map's or a menu's settings.
void Host_RegisterListingCommands();
void Host_RegisterSettingsCommands();

// The bindings and the archived variables, into "config.cfg".
void Host_WriteConfiguration();

// The model viewer, which shows any model and frame on a map's "viewthing".
void Host_RegisterViewerCommands();

// "sv2cl_settings", with which a player who hosts a game hands its settings to the others.
void Host_RegisterBroadcastCommands();
