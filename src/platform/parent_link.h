// Lets the process that started a dedicated server drive its console through shared memory and two events.
#pragma once

// The arguments are inherited descriptors: the shared block, the eventfd on which the parent asks and the one on which
// it is answered. Does nothing when one of them is 0.
void Sys_StartConsoleThread(int shared_block, int request_event, int reply_event);

// Ends the thread, if there is one, and waits for it.
void Sys_SignalConsoleThread();
