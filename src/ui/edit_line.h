// The console's edit line, with its history, completion and paste, and the keys that scroll the text above it.
#pragma once

#include <string>

inline constexpr char kConsolePrompt = ']';

struct EditLine {
    std::string text;  // Without the prompt.
    size_t cursor = 0;
    bool insert = false;  // Otherwise a typed character replaces the one under the cursor.
};

const EditLine& Key_EditLine();
void Key_ClearEditLine();

void Key_Console(int key, bool ctrl);
