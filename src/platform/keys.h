// The engine's key numbers. A key that types a character has that character's code (lower case for letters).
#pragma once

inline constexpr int kKeyCount = 256;

enum KeyNumber : int {
    kKeyNone = 0,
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
    kKeyF1 = 135,  // F1 to F12 are consecutive.
    kKeyF12 = 146,
    kKeyIns,
    kKeyDel,
    kKeyPgDn,
    kKeyPgUp,
    kKeyHome,
    kKeyEnd,

    // The keypad's keys can be named in bindings, but they report the numbers of their twins in the main block.
    kKeyNumLock = 153,
    kKeyPadSlash,
    kKeyPadStar,
    kKeyPadMinus,
    kKeyPadHome,
    kKeyPadUpArrow,
    kKeyPadPgUp,
    kKeyPadPlus,
    kKeyPadLeftArrow,
    kKeyPad5,
    kKeyPadRightArrow,
    kKeyPadEnd,
    kKeyPadDownArrow,
    kKeyPadPgDn,
    kKeyPadEnter,
    kKeyPadIns,
    kKeyPadDel,

    kKeyMouse1 = 200,  // MOUSE1 to MOUSE3
    kKeyJoy1 = 203,    // JOY1 to JOY4
    kKeyAux1 = 207,    // AUX1 to AUX32
    kKeyAux29 = 235,
    kKeyAux32 = 238,
    kKeyWheelUp = 239,
    kKeyWheelDown = 240,
    kKeyMouse4 = 244,  // MOUSE4 to MOUSE10
    kKeyPrintScreen = 253,
    kKeyPause = 255,
};

constexpr bool IsPrintableKey(int key) { return key >= kKeySpace && key < kKeyBackspace; }
