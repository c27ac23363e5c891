// The steps of a connection that the parser and the demo player take part in.
#pragma once

#include "net/protocol.h"

// Changes whenever a connection or a playback begins or ends. Whoever runs a command in the middle of a message
// compares it, since the command may have done either.
unsigned CL_ConnectionSerial();

// Both reset the signon. The caller opens or closes the socket or the demo.
void CL_BeginConnection();
void CL_EndConnection();

// Empties everything that belongs to one map, for the server info of the next.
void CL_ClearClientState();

// Enters a stage and sends the server what that stage asks for.
void CL_AnswerSignon(SignonStage stage);

// Keeps a remote server from giving up on a client that is busy loading.
void CL_KeepaliveMessage();
