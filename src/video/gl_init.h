// The first thing done with a new context.
#pragma once

#include <string_view>

// Reports the machine and the driver, decides on multitexturing and sets the standing state.
void GL_Init(std::string_view game_extensions);
