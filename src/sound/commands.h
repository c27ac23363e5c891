// The console commands for sound effects and tracker music.
#pragma once

void S_RegisterCommands();
