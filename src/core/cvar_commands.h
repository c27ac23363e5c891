// The commands that let scripts compute with console variables.
#pragma once

#include <string>

void Cvar_InitCommands();

// Ten of the font's slider glyphs, with the knob where the value lies in the range.
std::string Menu_SliderText(float range, float value);
