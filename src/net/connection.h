// The pool of connection records, for the layer's start-up and shutdown.
#pragma once

#include "core/cvar.h"

extern cvar_t net_messagetimeout;

void NET_AllocZSockets(int count);
