// The sockets and the wire of the simulated network.
#include "tests/support/simulated_lan.h"

#include <algorithm>
#include <random>

#include "net/environment.h"
#include "net/lan/names.h"

// The state that the network, its drivers and its sockets share. An inbox exists just as long as
// the socket bound to its endpoint, so the map is also the record of which ports are taken.
// Sockets hold references into it, which a std::map keeps valid while other endpoints come and go.
struct SimulatedLan::Wire {
    struct Datagram {
        Bytes data;
        netaddr_t from;
    };
    using Endpoint = std::pair<uint64_t, uint16_t>;
    using Inbox = std::multimap<double, Datagram>;  // By time of arrival.

    double now = 0;
    Conditions conditions;
    std::mt19937 random;
    std::map<Endpoint, Inbox> inboxes;
    uint16_t next_port = 40000;

    // The standard distributions differ from library to library; a seed has to mean the same run everywhere.
    double Fraction() { return random() / (std::mt19937::max() + 1.0); }

    // Each copy draws its own loss and delay, so both copies of a repeated datagram can vanish, or
    // the second can arrive first. Sent at 10 with a jitter of 0.5, a draw of 0.4 gives the
    // arrival time 10.2. Without jitter the times are equal, and the multimap then keeps the order
    // of sending.
    void Carry(ByteSpan data, const netaddr_t& from, Inbox& inbox) {
        for (int copies = Fraction() < conditions.duplication ? 2 : 1; copies > 0; --copies) {
            if (Fraction() < conditions.loss) continue;
            inbox.insert({now + Fraction() * conditions.jitter, {Bytes(data.begin(), data.end()), from}});
        }
    }
};

namespace {

using Wire = SimulatedLan::Wire;

// Machine numbers are added to this: machine 2 is 0x0a000002, or 10.0.0.2.
constexpr uint32_t kNetwork = 0x0a000000;

// The functions in net_environment capture nothing and find the network through these two
// pointers, so only one network at a time can be the clock.
SimulatedLan* installed = nullptr;
Wire* installed_wire = nullptr;

class SimulatedSocket final : public LanSocket {
public:
    // Looking up the endpoint creates its inbox, and that is what reserves the port. The lookup
    // goes through wire_, which is declared first and so is already set.
    SimulatedSocket(std::shared_ptr<Wire> wire, const netaddr_t& address)
        : wire_(std::move(wire)), address_(address), inbox_(wire_->inboxes[{address.host, address.port}]) {}
    // Frees the port, and drops whatever had not been read.
    ~SimulatedSocket() override { wire_->inboxes.erase({address_.host, address_.port}); }

    LanPacket Read(std::span<uint8_t> buffer) override {
        if (wire_->conditions.reads_fail) return {ReceiveStatus::Failed};
        // The first entry is the earliest, so if it is not due yet, nothing is. A datagram for
        // 10.2 stays here at 10.1.
        if (inbox_.empty() || inbox_.begin()->first > wire_->now) return {};

        const Wire::Datagram datagram = std::move(inbox_.extract(inbox_.begin()).mapped());
        // A datagram longer than the buffer is cut, and its rest is lost, because it has already
        // left the inbox.
        const size_t size = std::min(datagram.data.size(), buffer.size());
        std::copy_n(datagram.data.begin(), size, buffer.begin());
        return {ReceiveStatus::Received, size, datagram.from};
    }

    // As with UDP, the sender does not learn of a loss or of an address where nobody listens: both
    // count as success.
    bool Write(ByteSpan data, const netaddr_t& to) override {
        if (wire_->conditions.writes_fail) return false;
        const auto inbox = wire_->inboxes.find({to.host, to.port});
        if (inbox != wire_->inboxes.end()) wire_->Carry(data, address_, inbox->second);
        return true;
    }

    bool Broadcast(ByteSpan data, uint16_t port) override {
        if (wire_->conditions.writes_fail) return false;
        // Reaches that port on every machine, the sender's own socket included if it has the same
        // port. Each receiver gets its own draws.
        for (auto& [endpoint, inbox] : wire_->inboxes) {
            if (endpoint.second == port) wire_->Carry(data, address_, inbox);
        }
        return true;
    }

    netaddr_t address() const override { return address_; }

private:
    std::shared_ptr<Wire> wire_;
    netaddr_t address_;
    Wire::Inbox& inbox_;
};

class SimulatedDriver final : public net_landriver_t {
public:
    SimulatedDriver(std::shared_ptr<Wire> wire, int machine) : wire_(std::move(wire)), machine_(machine) {}

    Transport transport() const override { return Transport::TcpIp; }
    std::unique_ptr<LanSocket> Init() override { return OpenSocket(0); }
    const char* listen_failure() const override { return "The simulated port is busy\n"; }
    std::string AddrToString(const netaddr_t& address) const override { return IpAddressText(address); }

    // A given port is either free or refused. Port 0 asks for any: the first such socket gets
    // 40000, and busy numbers are passed over. The counter is shared by all machines, and if it
    // wraps to 0 the search simply goes on.
    std::unique_ptr<LanSocket> OpenSocket(uint16_t port) override {
        if (port != 0 && IsBusy(port)) return nullptr;
        while (port == 0 || IsBusy(port)) port = wire_->next_port++;
        return std::make_unique<SimulatedSocket>(wire_, SimulatedLan::Address(machine_, port));
    }

    std::optional<netaddr_t> GetAddrFromName(std::string_view name) const override {
        const size_t colon = name.find(':');
        const auto ip = ParseDottedIp(name.substr(0, colon), kNetwork);
        const auto port =
            colon == name.npos ? static_cast<uint16_t>(NET_HostPort()) : ParsePort(name.substr(colon + 1));
        if (!ip || !port) return std::nullopt;
        return netaddr_t{.family = AddressFamily::Ip, .host = *ip, .port = *port};
    }

private:
    bool IsBusy(uint16_t port) const { return wire_->inboxes.contains({kNetwork + machine_, port}); }

    std::shared_ptr<Wire> wire_;
    int machine_;
};

}  // namespace

SimulatedLan::SimulatedLan(uint32_t seed) : wire_(std::make_shared<Wire>()) {
    wire_->random.seed(seed);
    installed = this;
    installed_wire = wire_.get();
    net_environment = {
        .seconds = [] { return installed_wire->now; },
        .sleep =
            [](double seconds) {
                // Waiting takes no real time. The clock moves before the hook runs, so the other
                // machines already find what has come due in the meantime.
                installed->Advance(seconds);
                if (installed->while_waiting) installed->while_waiting();
            },
        .lan_drivers = {&Machine(kEngineMachine)},
    };
}

// The functions set by the constructor must not be called once the wire may be gone.
SimulatedLan::~SimulatedLan() { net_environment = {}; }

netaddr_t SimulatedLan::Address(int machine, uint16_t port) {
    return {.family = AddressFamily::Ip, .host = kNetwork + machine, .port = port};
}

// Made at the first request and then kept, so that the reference stays good as long as the
// network.
net_landriver_t& SimulatedLan::Machine(int number) {
    std::unique_ptr<net_landriver_t>& machine = machines_[number];
    if (!machine) machine = std::make_unique<SimulatedDriver>(wire_, number);
    return *machine;
}

SimulatedLan::Conditions& SimulatedLan::conditions() { return wire_->conditions; }
int SimulatedLan::open_sockets() const { return static_cast<int>(wire_->inboxes.size()); }
void SimulatedLan::Advance(double seconds) { wire_->now += seconds; }
