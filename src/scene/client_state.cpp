// The client's two shared records.
#include "scene/client_state.h"

client_static_t cls;
client_state_t cl;
bool noclip_anglehack = false;
