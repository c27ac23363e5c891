// Key numbers, where keys go, and the queue through which lower layers hand key events to the key routing.
#pragma once

#include <optional>

inline constexpr int kKeyCount = 256;

// A printable key is its own character, in lower case. The others have names; keys are stored and compared as ints.
enum KeyNumber : int {
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyEscape = 27,
    kKeySpace = 32,
    kKeyBackspace = 127,
    kKeyUpArrow = 128,
    kKeyDownArrow,
    kKeyLeftArrow,
    kKeyRightArrow,
    kKeyAlt,
    kKeyCtrl,
    kKeyShift,
    kKeyF1 = 135,  // F1 to F12 are consecutive
    kKeyF12 = 146,
    kKeyInsert,
    kKeyDelete,
    kKeyPageDown,
    kKeyPageUp,
    kKeyHome,
    kKeyEnd,
    kKeyNumLock = 153,
    kKeyPadSlash,
    kKeyPadStar,
    kKeyPadMinus,
    kKeyPadHome,
    kKeyPadUpArrow,
    kKeyPadPageUp,
    kKeyPadPlus,
    kKeyPadLeftArrow,
    kKeyPad5,
    kKeyPadRightArrow,
    kKeyPadEnd,
    kKeyPadDownArrow,
    kKeyPadPageDown,
    kKeyPadEnter,
    kKeyPadInsert,
    kKeyPadDelete,
    kKeyMouse1 = 200,
    kKeyMouse2,
    kKeyMouse3,
    kKeyJoy1 = 203,  // JOY1 to JOY4 are consecutive
    kKeyJoy4 = 206,
    kKeyAux1 = 207,  // AUX1 to AUX32 are consecutive
    kKeyAux32 = 238,
    kKeyWheelUp,
    kKeyWheelDown,
    kKeyMouse4 = 244,  // MOUSE4 to MOUSE10 are consecutive
    kKeyMouse10 = 250,
    kKeyPrintScreen = 253,
    kKeyPause = 255,
};

enum class KeyDest { Game, Console, Message, Menu, ConsoleMessage };

extern KeyDest key_dest;

struct KeyEvent {
    int key = 0;
    bool down = false;
};

// Queues a press or a release. A number that is no key is dropped.
void Key_PostEvent(int key, bool down);

// Takes the oldest queued event.
std::optional<KeyEvent> Key_NextEvent();
