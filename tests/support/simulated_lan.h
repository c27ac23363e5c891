// A network in memory, on a clock of its own, that loses, repeats and reorders datagrams as a seed dictates.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "net/lan/driver.h"

// While one exists it is net's clock and only LAN driver, so it is made before NET_Init. The engine runs on machine 1;
// machine n has the address 10.0.0.n.
class SimulatedLan {
public:
    static constexpr int kEngineMachine = 1;

    struct Conditions {
        double loss = 0;         // The chance that a datagram vanishes,
        double duplication = 0;  // and that it is sent twice.
        double jitter = 0;       // Each is held back by up to this many seconds, and may be overtaken meanwhile.
        bool reads_fail = false;
        bool writes_fail = false;
    };

    explicit SimulatedLan(uint32_t seed = 1);
    ~SimulatedLan();

    static netaddr_t Address(int machine, uint16_t port);
    net_landriver_t& Machine(int number);

    Conditions& conditions();
    int open_sockets() const;

    void Advance(double seconds);

    // Runs whenever the engine waits for the network, which is the other machines' chance to answer it.
    std::function<void()> while_waiting;

    struct Wire;

private:
    std::shared_ptr<Wire> wire_;  // Shared with the sockets, which may outlive this.
    std::map<int, std::unique_ptr<net_landriver_t>> machines_;
};
