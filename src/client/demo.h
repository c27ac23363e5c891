// Demos: the server's messages, recorded with the view angles and played back in place of a connection.
#pragma once

#include "core/bytes.h"
#include "core/cvar.h"
#include "net/channel.h"

// Holds both playback and recording.
extern cvar_t demopause;

// Registers "record", "stop", "playdemo" and "timedemo".
void CL_InitDemos();

// Registers "startdemos", "demos", "stopdemo" and "demopause".
void CL_InitDemoLoop();

// The next message that is due, from the demo that plays or from the connection. A recording gets a copy.
NetRead CL_GetMessage(Bytes& message);

// Each does nothing when there is nothing to stop.
void CL_StopPlayback();
void CL_StopRecording();
