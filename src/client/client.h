// The client as the host drives it: start-up, the connection's life and the work of each frame.
#pragma once

#include <string_view>

// Registers what even a dedicated server has: "connect", "reconnect" and the demo loop.
void CL_InitHostCommands();

// Registers the rest and loads the client's programs.
void CL_Init();

// A failure is a host error.
void CL_EstablishConnection(std::string_view host);

// Ends a demo's playback or the connection, and with the connection any recording and the local server.
void CL_Disconnect();

// Also ends a local server that nobody is connected to.
void CL_DisconnectCommand();

// Starts the next demo of the loop, if the loop is on.
void CL_NextDemo();

// Queues a command for the server. One that does not fit is dropped, with a console line.
bool CL_SendCommand(std::string_view line);

// Sends this frame's move and the queued commands.
void CL_WriteToServer();

// Parses what has arrived and places every entity for this frame. Only while connected.
void CL_ReadFromServer();

// Lets go of the map, before its memory is freed.
void CL_ForgetMap();

// Shows the loading screen, if a map was showing, and freezes it until SCR_EndLoading.
void SCR_BeginLoading();
