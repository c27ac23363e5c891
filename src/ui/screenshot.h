// The commands that save the window's picture.
#pragma once

void SCR_InitScreenshotCommands();
