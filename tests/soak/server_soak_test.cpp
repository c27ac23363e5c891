// A dedicated server of the sample game on a bad network, while sixteen players come and go and the map keeps changing.
#include <array>
#include <cstdio>
#include <optional>

#include "core/random.h"
#include "net/stats.h"
#include "tests/soak/visitor.h"
#include "tests/support/host_test.h"

namespace {

// Plays a dedicated server against sixteen simulated machines in one process, on a network that
// loses, doubles and delays packets. Play draws arrivals, departures, messages and map changes
// from the seeded dice, and Tick moves the network, the host and the visitors on by one step. The
// visitors check what they hear. The test plays a quarter of the time to warm up, measures the
// deserted server, plays the rest, lets everybody catch up and measures again in the same state.
constexpr int kPlayers = 16;
constexpr int kFirstMachine = SimulatedLan::kEngineMachine + 1;
constexpr float kTick = 0.05f;
constexpr const char* kMaps[] = {"start", "ridge"};
constexpr SimulatedLan::Conditions kBadNetwork = {.loss = 0.25, .duplication = 0.1, .jitter = 0.2};
constexpr int64_t kHeapSlack = 16 * 1024;

// In seconds, on average.
constexpr double kAbsence = 2;
constexpr double kMessageInterval = 0.5;

class ServerSoak : public HostTest {
protected:
    ServerSoak() : HostTest({"-dedicated", std::to_string(kPlayers), "-port", "26000", "+map", kMaps[0]}) {
        SeedRandom(seed);
        lan.conditions() = kBadNetwork;
        // Tick does not run while the engine waits inside a call, so this moves the clock and the
        // visitors on in its place.
        lan.while_waiting = [this] {
            lan.Advance(kTick);
            PollVisitors();
        };
        Start();
        Run("net_messagetimeout 30");  // So that lost goodbyes do not keep most of the slots.
    }

    // The maps change at random moments, now and then before anybody has signed on. Players stay for `stay` seconds on
    // average.
    void Play(int seconds, int map_changes, double stay) {
        // Adding a half rounds to the nearest tick, as kTick is not exact in binary: 8 seconds are
        // 160 ticks.
        for (int ticks = ToInt(seconds / kTick + 0.5); ticks > 0 && !HasFailure(); --ticks) {
            // This draws exactly map_changes ticks if the play runs to its end. With 160 ticks
            // left and one change due the chance is 1 in 160; with one tick left Below gives 0 and
            // the change is certain.
            if (dice_.Below(ticks) < map_changes) {
                Cbuf_AddLine(std::string("changelevel ") + kMaps[dice_.Below(std::size(kMaps))]);
                --map_changes;
            }
            for (int i = 0; i < kPlayers; ++i) {
                if (!visitors_[i] && dice_.Every(kAbsence, kTick)) Arrive(i);
                // A refused visitor goes at once, so that another can try from its machine. Leave
                // empties the place, hence the fresh test on the next line.
                if (visitors_[i] && (visitors_[i]->refused() || dice_.Every(stay, kTick))) Leave(i);
                if (visitors_[i] && dice_.Every(kMessageInterval, kTick)) visitors_[i]->SendNumberedMessage();
            }
            if (dice_.Every(kMessageInterval, kTick)) Announce();
            Tick();
        }
    }

    // Left in peace, everybody who is connected gets into the game and hears all that is still due.
    void ExpectEverybodyToCatchUp() {
        // Somebody who is still knocking, or was refused, has nothing to catch up on.
        const auto caught_up = [](const std::optional<Visitor>& visitor) {
            if (!visitor || !visitor->connected()) return true;
            return visitor->playing() && visitor->Slot()->spawned() && visitor->HasHeardEverything();
        };
        EXPECT_TRUE(TickUntil([&] { return std::ranges::all_of(visitors_, caught_up); }));
    }

    // Brings the server back to the state in which it started.
    Footprint MeasureDeserted() {
        // Goodbyes are sent once and may be lost, so the short timeout clears the slots of those
        // the server did not hear leave.
        for (int i = 0; i < kPlayers; ++i) Leave(i);
        Run("net_messagetimeout 1");
        EXPECT_TRUE(TickUntil([] { return net_activeconnections == 0; }));
        Run(std::string("net_messagetimeout 30; changelevel ") + kMaps[0]);
        // Lets packets held back by the jitter arrive before the frames that take them.
        lan.Advance(kBadNetwork.jitter);
        Frames(kPlayers);  // Requests that were still under way are taken one a frame.
        // Such late requests may have filled slots again, which would count as growth.
        for (client_t& client : svs.clients()) SV_DropClient(client, true);
        return Footprint::Measure();
    }

    // The order of the members matters: seed comes before lan and dice_, which are built from it,
    // and visitors_ comes last, so that it is destroyed while what it was given still exists.
    const uint32_t seed = SoakSeed();
    SimulatedLan lan{seed};
    Tally tally;
    int most_playing = 0;

private:
    void Arrive(int i) { visitors_[i].emplace(lan, kFirstMachine + i, dice_, tally); }

    void Leave(int i) {
        if (visitors_[i]) visitors_[i]->SayGoodbye();
        visitors_[i].reset();
    }

    // Each visitor is told what to expect before the line is spoken. Those not yet spawned are
    // passed over.
    void Announce() {
        ++announcement_;
        for (std::optional<Visitor>& visitor : visitors_) {
            if (visitor && visitor->Slot() && visitor->Slot()->spawned()) visitor->ExpectAnnouncement(announcement_);
        }
        Cmd_ExecuteLine("say " + std::string(Visitor::kAnnouncement) + std::to_string(announcement_),
                        CommandSource::Local);
    }

    void PollVisitors() {
        for (std::optional<Visitor>& visitor : visitors_) {
            if (visitor) visitor->Poll();
        }
    }

    // The network goes first, so that the host finds the packets now due, and the visitors then
    // read its answers in the same tick.
    void Tick() {
        lan.Advance(kTick);
        Host_Frame(kTick);
        PollVisitors();
        for (const std::optional<Visitor>& visitor : visitors_) {
            ASSERT_TRUE(!visitor || !visitor->connected() || visitor->Slot()) << "the server dropped a player";
        }
        most_playing = std::max<int>(most_playing, std::ranges::count_if(svs.clients(), &client_t::spawned));
    }

    bool TickUntil(auto condition) {
        constexpr double kPatience = 120;
        // The condition is asked before the first tick, and a failure inside Tick ends the wait.
        for (const double start = NET_Time(); !HasFailure() && NET_Time() - start < kPatience; Tick()) {
            if (condition()) return true;
        }
        return false;
    }

    Dice dice_{seed};
    int announcement_ = 0;
    std::array<std::optional<Visitor>, kPlayers> visitors_;
};

TEST_F(ServerSoak, LosesNoReliableMessageAndDoesNotGrow) {
    const int seconds = IsLongSoak() ? 3600 : 32;
    const int map_changes = IsLongSoak() ? 200 : 4;
    const double stay = IsLongSoak() ? 120 : 30;
    const int idle_sockets = lan.open_sockets();

    Run(std::string("changelevel ") + kMaps[1]);
    // The short form warms up for 8 seconds with one map change, then plays 24 seconds with three.
    Play(seconds / 4, map_changes / 4, stay);
    const Footprint warmed_up = MeasureDeserted();
    Play(seconds * 3 / 4, map_changes * 3 / 4, stay);
    ExpectEverybodyToCatchUp();
    ExpectNoGrowth(warmed_up, MeasureDeserted(), kHeapSlack);
    EXPECT_EQ(lan.open_sockets(), idle_sockets);

    std::printf("%i s of play and %i map changes: %i joins, %i refusals, %i signons, up to %i playing at once\n",
                seconds, map_changes, tally.joins, tally.refusals, tally.signons, most_playing);
    std::printf("%i announcements, %i echoes and %i datagrams arrived; %u packets were sent again, %u came twice\n",
                tally.announcements, tally.echoes, tally.datagrams, net_stats.packets_resent, net_stats.duplicates);
    // More signons than places shows that players came back or followed a map change.
    EXPECT_GT(tally.signons, kPlayers);
    EXPECT_GT(std::min(tally.announcements, tally.echoes), seconds);
}

}  // namespace
