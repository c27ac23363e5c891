// What the network layer may know of the server, to admit clients and to answer those who ask.
#pragma once

// Fills the server's part of net_hooks. After Host_InitMaxClients and before NET_Init.
void Host_DescribeServerToNet();
