// The addresses of the UDP and IPX drivers, and what the IPX driver adds to its packets.
#include "net/lan/names.h"
#include "platform/ipx_socket.h"
#include "tests/net/net_test.h"

namespace {

using LanDrivers = NetTest;

// Folds a failed lookup into the text "none", so that one table can hold addresses and refusals
// alike. What succeeds is printed back by the driver, so the tables expect its own spelling, port
// included.
std::string Resolved(net_landriver_t& driver, std::string_view name) {
    const std::optional<netaddr_t> address = driver.GetAddrFromName(name);
    return address ? driver.AddrToString(*address) : "none";
}

TEST_F(LanDrivers, UdpCompletesPartialAddressesFromItsOwn) {
    Start({"-ip", "127.1.2.3"});
    EXPECT_EQ(NET_LocalAddress(Transport::TcpIp), "127.1.2.3");
    EXPECT_FALSE(NET_LocalAddress(Transport::Ipx));

    const std::pair<const char*, const char*> cases[] = {
        {"5", "127.1.2.5:26000"},
        {"5:27000", "127.1.2.5:27000"},
        {"9.7", "127.1.9.7:26000"},
        {"255.0.0.010:65535", "255.0.0.10:65535"},
        {"localhost", "127.0.0.1:26000"},
        {"0x7f000009", "127.0.0.9:26000"},  // Begins with a digit, but only the resolver can read it.
        {"256", "none"},
        {"1.2.3.4.5", "none"},
        {"1..2", "none"},
        {"5:0", "none"},
        {"5:65536", "none"},
        {"", "none"},
        {"00000000:00007f000001", "none"},
    };
    for (const auto& [name, address] : cases) EXPECT_EQ(Resolved(UdpDriver(), name), address) << name;
}

TEST_F(LanDrivers, UdpGivesItsAddressAsAnyUntilItListens) {
    Start({"-port", "0"});
    EXPECT_EQ(NET_LocalAddress(Transport::TcpIp), "INADDR_ANY");
    Run("listen 1");
    Run("listen 0");
    // Listening once is enough for the real address to be found, and it stays known after
    // listening stops.
    const std::string looked_up = NET_LocalAddress(Transport::TcpIp).value();
    EXPECT_EQ(ParseDottedIp(looked_up, 0), platform::LocalIp()) << looked_up;
    EXPECT_EQ(std::ranges::count(looked_up, '.'), 3) << looked_up;
    NET_Shutdown();

    Start({"-ip", "127.000.0.1"});
    EXPECT_EQ(NET_LocalAddress(Transport::TcpIp), "127.000.0.1");
    Run("listen 1");
    EXPECT_EQ(NET_LocalAddress(Transport::TcpIp), "127.000.0.1");
}

TEST_F(LanDrivers, IpxReadsItsThreeFormsOfAddress) {
    const std::pair<const char*, const char*> cases[] = {
        {"0123456789AB", "00000000:0123456789ab:26000"},
        {"00000005:0123456789ab", "00000005:0123456789ab:26000"},
        {"ffffffff:0123456789ab:1234", "ffffffff:0123456789ab:1234"},
        {"0123456789a", "none"},
        {"0123456789ag", "none"},
        {"00000005:0123456789ab:", "none"},
        {"00000005:0123456789ab:123456", "none"},
    };
    for (const auto& [name, address] : cases) EXPECT_EQ(Resolved(IpxDriver(), name), address) << name;

    // Makes addresses that differ in their network alone. Network 0 matches network 5, while 4 and
    // 5 belong to different hosts.
    const auto on = [](uint32_t network) { return netaddr_t{AddressFamily::Ipx, network, 7, 1}; };
    EXPECT_TRUE(SameAddress(on(0), on(5)));
    EXPECT_FALSE(SameHost(on(4), on(5)));
}

TEST_F(LanDrivers, IpxCountsItsPacketsInFrontOfTheData) {
    platform::UdpSocket wire = platform::UdpSocket::Open({platform::kLoopbackIp}).value();
    // The carrier mapping is its own inverse, so applying it to a UDP port gives the IPX socket
    // number whose packets arrive there.
    const uint16_t socket = platform::IpxCarrierPort(wire.LocalAddress().port).value();
    const RawSocket sender(IpxDriver());

    // The count takes four bytes, lowest first, and starts at 0. The s suffix keeps the zero
    // bytes, at which a plain literal would be cut short.
    for (const std::string& expected : {"\0\0\0\0data"s, "\1\0\0\0data"s}) {
        sender.Send("data", {AddressFamily::Ipx, 0, platform::kLoopbackIp, socket});
        Bytes buffer(100);
        size_t size = 0;
        for (const double end = NET_Time() + 60; size == 0 && NET_Time() < end; NET_Idle()) {
            size = wire.Receive(buffer).size;
        }
        EXPECT_EQ(AsText(buffer).substr(0, size), expected);
    }
}

TEST_F(LanDrivers, IpxHasEighteenSockets) {
    std::vector<std::unique_ptr<LanSocket>> sockets;
    while (sockets.size() < 30 && sockets.emplace_back(IpxDriver().OpenSocket(0))) continue;
    // The open that fails still adds its null pointer before the loop ends, so 19 elements mean 18
    // sockets.
    EXPECT_EQ(sockets.size(), 19u);
    sockets.front().reset();
    EXPECT_NE(IpxDriver().OpenSocket(0), nullptr);
}

TEST(ServerName, IsTheShortNameOfItsMachine) {
    EXPECT_EQ(ServerNameFor("tower.example.org"), "tower");
    // An address is not cut at its first dot, and its 15 characters just fit the limit that
    // shortens the next name.
    EXPECT_EQ(ServerNameFor("192.168.100.200"), "192.168.100.200");
    EXPECT_EQ(ServerNameFor("a-name-of-more-than-fifteen"), "a-name-of-more-");
}

}  // namespace
