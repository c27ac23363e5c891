// The pictures that are needed before any file can be read.
#pragma once

#include "video/image.h"

// The engine's name and credits, for the start-up window.
Image VID_StartupPicture();

Image VID_WindowIcon();
