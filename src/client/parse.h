// The parser of the server's messages. Nothing in them is trusted: what cannot be right is a host error.
#pragma once

#include "client/message_reader.h"

// Acts on every message in the bytes, which must stay as they are until it returns.
void CL_ParseServerMessage(ByteSpan bytes);

// The longer messages. Each is called with the cursor just past its code.
void CL_ParseServerInfo(MessageReader& message);
void CL_ParseBaseline(MessageReader& message);
void CL_ParseStatic(MessageReader& message, bool with_alpha);
void CL_ParseClientData(MessageReader& message);
void CL_ParseTEnt(MessageReader& message);
void CL_ParsePlayerName(MessageReader& message);
void CL_ParsePlayerFrags(MessageReader& message);
void CL_ParsePlayerColors(MessageReader& message);

// An entity update, whose code holds its first bits.
void CL_ParseModel(MessageReader& message, uint8_t code);
