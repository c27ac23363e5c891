// The host: it starts the layers in order, runs their frames, recovers from their errors and shuts them down.
#pragma once

#include <cstdint>
#include <string>

struct hostparms_t {
    std::string basedir;
    int64_t heap_size = 0;
};

// The command line must have been given to COM_InitArgv. Any error in here is fatal.
void Host_Init(hostparms_t parms);

// Lets `elapsed` seconds pass and runs a frame if one is due. Host errors end here; fatal errors and the request to
// quit go on to the caller.
void Host_Frame(float elapsed);

// How much more time must be handed to Host_Frame before it will run a frame.
double Host_TimeUntilFrame();

void Host_ClearMemory();
void Host_Shutdown();

void Host_PrintBuildStamp();
bool Host_IsDedicated();
