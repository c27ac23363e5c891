// The chat line, which is typed over the game.
#pragma once

#include <string_view>

// Registers the three "messagemode" commands, which open it.
void Key_InitChat();

void Key_Message(int key);

std::string_view Key_ChatPrompt();
std::string_view Key_ChatText();
