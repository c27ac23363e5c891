// A hostile server's messages. They are well formed, so that they reach what lies behind the parser, and say anything.
#pragma once

#include "core/message.h"
#include "fuzz/live/steps.h"

// Greets a client with the arena and many kinds of model, and signs it on as player 1.
void WriteArenaSignon(sizebuf_t& message);

// The step's first byte chooses among this many kinds.
size_t ServerMessageKinds();
void WriteServerMessage(sizebuf_t& message, Step& step);

// Any command with any arguments, and any variable with any value, of those that exist after start-up.
void ListCommandsAndVariables();
std::string AnyCommandLine(Step& step);
std::string AnySettingLine(Step& step);
