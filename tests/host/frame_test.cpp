#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/error.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/memory.h"
#include "tests/support/host_test.h"

namespace {

using testing::HasSubstr;

// Commands must be registered before the host has started.
class Host : public HostTest {
protected:
    explicit Host(std::vector<std::string> arguments = {}) : HostTest(std::move(arguments)) {
        Cmd_AddCommand("fail", [] { Host_Error("it broke"); });
        Cmd_AddCommand("finish", [] { Host_EndGame("it ended"); });
    }
};

class DedicatedHost : public Host {
protected:
    DedicatedHost() : Host({"-dedicated"}) {}
};

TEST_F(DedicatedHost, TimeAccumulatesUntilAFrameIsDue) {
    Start();
    Run("max_fps 0.5");
    Frames(1);
    EXPECT_EQ(max_fps.value, 80);

    const int before = host_framecount;
    for (int call = 0; call < 9; ++call) Host_Frame(0.005f);
    EXPECT_EQ(host_framecount - before, 3);
    EXPECT_NEAR(host_frametime, 0.015, 1e-6);
}

TEST_F(DedicatedHost, FrameTimeIsScaledAndClamped) {
    Start();
    const std::tuple<const char*, float, double> cases[] = {
        {"", 2, 0.1},
        {"slowmo 0.5", 0.1f, 0.05},
        {"slowmo 0", 0.05f, 0.05},
        {"slowmo -1", 1, 0.001},
        {"host_framerate 0.5", 2, 0.5},
    };
    for (const auto& [setting, elapsed, expected] : cases) {
        Run(setting);
        Host_Frame(elapsed);
        EXPECT_NEAR(host_frametime, expected, 1e-6) << setting;
    }
}

TEST_F(DedicatedHost, ProfilesReport) {
    Start();
    EXPECT_THAT(Run("host_speeds 1"), testing::ContainsRegex("[0-9] tot +[0-9]+ server +[0-9]+ gfx +[0-9]+ snd"));
    Run("host_speeds 0;serverprofile 1");
    Frames(1000);
    EXPECT_THAT(Printed(), testing::StartsWith("serverprofile:  0 clients"));
}

TEST_F(DedicatedHost, AHostErrorIsFatal) {
    Start();
    EXPECT_THAT([&] { Run("fail"); }, Fails<FatalError>("Host_Error: it broke"));
    EXPECT_THAT([&] { Run("finish"); }, Fails<FatalError>("Host_EndGame: it ended"));
    Stop();
    EXPECT_FALSE(base.Read("kestrune/config.cfg"));
}

TEST_F(DedicatedHost, AHostErrorDuringStartUpIsFatalAndKeepsItsMessage) {
    core_hooks.show_disc_icon = [] { Host_Error("no disc"); };
    EXPECT_THAT([&] { Start(); }, Fails<FatalError>("Host_Error: no disc"));
    core_hooks.show_disc_icon = [] {};
}

class SmallestHost : public Host {
protected:
    SmallestHost() : Host({"-dedicated", "-minmemory", "-mevor"}) {}
};

TEST_F(SmallestHost, StartsOnTheMinimumHeapOfAnExpansion) {
    Start();
    EXPECT_THAT(Cvar_VariableString("cmdline"), HasSubstr(" -minmemory -mevor "));
    EXPECT_LT(Hunk_LowMark() + Hunk_Available(), 6619136);
    EXPECT_GT(Hunk_LowMark() + Hunk_Available(), 5570560);
}

TEST_F(Host, AHostErrorEndsOnlyTheFrame) {
    Start();
    EXPECT_THAT(Run("fail;echo next"),
                testing::AllOf(HasSubstr("Host_Error: it broke\n"), testing::Not(HasSubstr("next"))));
    EXPECT_THAT(Run(""), HasSubstr("next"));
    EXPECT_THAT(Run("developer 1;finish"), HasSubstr("Host_EndGame: it ended\n"));
}

TEST_F(Host, TheConfigurationIsReadAtStartAndWrittenAtTheEnd) {
    Put("config.cfg", "set mine 5\n");
    Start();
    Run("inc mine;max_fps 60");
    Stop();
    EXPECT_THAT(base.Read("kestrune/config.cfg").value(),
                testing::AllOf(HasSubstr("set mine \"6\"\n"), HasSubstr("max_fps \"60\"\n")));
}

TEST_F(Host, AConfigurationThatHasNotRunIsNotReplaced) {
    Put("zarnu.rc", "wait\nexec config.cfg\n");
    Put("config.cfg", "set mine 5\n");
    Start();
    Stop();
    EXPECT_EQ(base.Read("kestrune/config.cfg"), "set mine 5\n");
}

// The program may be ending because no descriptor is left. The configuration then cannot be written, and the rest of
// the shutdown must still run. The child process puts the limit back before it ends, as the sanitizers need
// descriptors of their own. A running host has threads (audio, the GL driver) whose locks a forked copy would inherit
// held, so the child is a fresh run of this test rather than a fork of this process; it ends without its destructors
// and so removes its own game directory.
TEST_F(Host, ShutsDownWhenNoDescriptorIsLeft) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Start();
    const auto shut_down_without_descriptors = [this] {
        rlimit saved;
        getrlimit(RLIMIT_NOFILE, &saved);
        const int lowest_free = open("/dev/null", O_RDONLY);
        close(lowest_free);
        const rlimit none{static_cast<rlim_t>(lowest_free), saved.rlim_max};
        if (setrlimit(RLIMIT_NOFILE, &none) != 0) std::_Exit(2);
        int status = 0;
        try {
            Stop();
        } catch (const FatalError&) {
            status = 1;
        }
        setrlimit(RLIMIT_NOFILE, &saved);
        std::error_code ignored;
        std::filesystem::remove_all(base.path(), ignored);
        std::_Exit(status);
    };
    EXPECT_EXIT(shut_down_without_descriptors(), testing::ExitedWithCode(0), "");
}

}  // namespace
