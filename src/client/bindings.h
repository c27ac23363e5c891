// The names of the keys, and the commands that are bound to them.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"

inline constexpr int kKeyNotFound = -1;

// Registers "bind", "unbind", "bindlist" and "unbindall".
void Key_InitBindings();

// A printable character is its own name.
std::string Key_KeynumToName(int key);
// kKeyNotFound for a text that names no key.
int Key_StringToKeynum(std::string_view name);

// Empty for an unbound key. A number that is no key is never bound.
std::string_view Key_Binding(int key);
void Key_SetBinding(int key, std::string_view command);

// Appends the lines of config.cfg that restore the bindings.
void Key_WriteBindings(std::string& config);
