// The server's messages that place, move, change and remove HUD elements.
#pragma once

#include "client/message_reader.h"
#include "net/protocol.h"

inline HudAnchor Hud_ReadAnchor(MessageReader& message) { return static_cast<HudAnchor>(message.Byte()); }

void Hud_ParseAddPicture(MessageReader& message, HudAnchor anchor);
void Hud_ParseAddElement(MessageReader& message, HudAnchor anchor);
void Hud_ParseRemove(MessageReader& message);
void Hud_ParseMove(MessageReader& message);
void Hud_ParseChangePicture(MessageReader& message);
