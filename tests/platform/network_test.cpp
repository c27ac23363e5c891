// The rules of the socket layer that traffic alone does not show; the network tests send through it.
#include <gtest/gtest.h>

#include "platform/deadline.h"
#include "platform/ipx_socket.h"

namespace {

using namespace std::chrono_literals;

TEST(IpxCarrier, NeverUsesThePortThatUdpHasForTheSameNumber) {
    EXPECT_FALSE(platform::IpxCarrierPort(1023));
    // The counter is an int because a 16-bit one would wrap around after 65535 and the loop would
    // never end.
    for (int socket = 1024; socket <= UINT16_MAX; ++socket) {
        const uint16_t port = platform::IpxCarrierPort(socket).value();
        ASSERT_NE(port, socket);
        ASSERT_EQ(port < 32768, socket < 32768);
        // Applying the mapping twice gives the number back, so no two sockets can share a port.
        ASSERT_EQ(platform::IpxCarrierPort(port), socket);
    }
}

TEST(LocalIp, IsAnAddressThatThisMachineCanBind) {
    EXPECT_NE(platform::LocalIp(), platform::kAnyIp);
    EXPECT_TRUE(platform::UdpSocket::Open({platform::LocalIp()}));
}

TEST(CallWithin, GivesUpOnACallThatHangs) {
    EXPECT_EQ(platform::CallWithin(60s, [] { return std::optional(7); }), 7);

    std::promise<int> never_in_time;
    auto hang = [answer = never_in_time.get_future()]() mutable { return std::optional(answer.get()); };
    EXPECT_EQ(platform::CallWithin(10ms, std::move(hang)), std::nullopt);
    // The abandoned call is still waiting for this promise, so it is given its answer and can
    // finish.
    never_in_time.set_value(7);
}

}  // namespace
