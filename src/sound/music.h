// Tracker music from the game directory's "soundtrack" folder. It has a stream of its own beside the effects.
#pragma once

#include <string_view>

// While the music library is not started, the other calls do nothing.
void S_InitMusic();
void S_ShutdownMusic();

// Plays this module again and again, or the one that "smodname" names if this one cannot be loaded.
void S_PlayModule(std::string_view name);

// Cuts the module off; the next update starts it from its beginning.
void S_StopModule();

// The same, but what starts next is the module that "smodname" names.
void S_ResetModule();

// Follows "smodvolume".
void S_ApplyModuleVolume();

// Renders ahead of the device, and starts a module that has ended again.
void S_UpdateMusic();
