// The datagram driver's conversations outside a connection: joining, searching and asking.
#pragma once

#include "net/lan/driver.h"

// A LAN driver that has started.
struct Lan {
    net_landriver_t* driver;
    std::unique_ptr<LanSocket> control;  // Searches go out from here.
    std::unique_ptr<LanSocket> accept;   // On the host port, while listening.
};

std::span<Lan> Datagram_Lans();

// Answers one request that waits on the accept socket. Returns the connection if it made one.
zsocket_t* Datagram_AnswerRequest(Lan& lan);

void Datagram_SearchForHosts(Lan& lan, bool ask);

// Blocks until the server has answered or three tries have gone unanswered.
zsocket_t* Datagram_Connect(net_landriver_t& lan, const netaddr_t& server);

// "test" lists a server's players, "test2" its rules.
void Datagram_Test_f();
void Datagram_Test2_f();
void Datagram_EndQueries();
