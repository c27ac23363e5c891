// A player who goes from map to map by every road there is, with the picture and the sound running.
#include <cstdio>

#include "core/random.h"
#include "model/model.h"
#include "scene/client_state.h"
#include "tests/soak/soak.h"
#include "tests/support/host_test.h"

namespace {

constexpr int kFramesOnEachMap = 3;

struct Road {
    const char* command;
    const char* map;
};

// A demo takes the client through its paces as a remote server would: with no local one to clear the map away.
constexpr Road kRoundTrip[] = {
    {"changelevel ridge", "ridge"}, {"playdemo tour", "start"}, {"map ridge", "ridge"}, {"load visit", "start"}};

class ClientSoak : public HostTest {
protected:
    ClientSoak() : HostTest({"-window", "-width", "320", "-height", "240"}) {
        SeedRandom(SoakSeed());
        Start();
    }

    void Take(const Road& road) {
        Cbuf_AddLine(road.command);
        Frames(1);
        ASSERT_TRUE(FramesUntil([] { return cls.signed_on(); })) << road.command << "\n" << Printed();
        ASSERT_EQ(cl.worldmodel->name, "maps/" + std::string(road.map) + ".bsp") << road.command;
        Frames(kFramesOnEachMap);
    }

    Footprint MeasureAfter(int round_trips) {
        for (int i = 0; i < round_trips && !HasFailure(); ++i) {
            for (const Road& road : kRoundTrip) Take(road);
        }
        return Footprint::Measure();
    }
};

TEST_F(ClientSoak, ChangesMapWithoutGrowing) {
    Run("+attack; +left");
    Take({"record tour start", "start"});
    Frames(2 * kFramesOnEachMap);
    Run("stop; save visit");

    // The short form ends before the graphics driver has met, and compiled, everything that is drawn.
    const int64_t heap_slack = (IsLongSoak() ? 16 : 1024) * 1024;
    const int round_trips = IsLongSoak() ? 200 / std::size(kRoundTrip) : 1;
    const Footprint warmed_up = MeasureAfter(IsLongSoak() ? 5 : 1);
    ExpectNoGrowth(warmed_up, MeasureAfter(round_trips), heap_slack);
    std::printf("%zu map changes\n", round_trips * std::size(kRoundTrip));
}

}  // namespace
