// The real executable as a player's program, drawing offscreen.
#include <csignal>
#include <fstream>
#include <set>

#include "platform/file.h"
#include "platform/system.h"
#include "sample/levels/landmarks.h"
#include "tests/system/player_fixture.h"

namespace {

using testing::HasSubstr;

// A client has no standard input. This one prints its pose in every frame, and runs the next of a series of scripts,
// which is empty until the test has an order for it.
class HeadlessClient : public PlayerFixture {
protected:
    void Start() {
        base.Write("kestrune/obey.cfg",
                   "alias order \"exec order0.cfg\"\nalias obey \"viewpos; order; wait; obey\"\nobey\n");
        base.Write("kestrune/order0.cfg", "");
        client.emplace(base, Client({"+exec", "obey.cfg"}));
    }

    void Order(const std::string& commands) {
        const std::string script = "kestrune/order" + std::to_string(orders_) + ".cfg";
        const std::string next = "order" + std::to_string(++orders_) + ".cfg";
        base.Write("kestrune/" + next, "");
        base.Write("draft", "alias order \"exec " + next + "\"\necho begun " + next + '\n' + commands + '\n');
        ASSERT_TRUE(platform::Rename(base / "draft", base / script));
        ASSERT_TRUE(client->WaitFor("begun " + next)) << client->errors();
        since_ = client->output().find("begun " + next);
    }

    // What has been printed since the last order.
    std::string Log() { return client->output().substr(since_); }

    bool Reaches(bool (*condition)(Pose)) {
        return Eventually([&] { return !client->Running() || condition(LastPose(Log())); }) && client->Running();
    }

    void Quit() {
        client->Signal(SIGTERM);
        EXPECT_EQ(client->Wait(), 0) << client->errors();
        EXPECT_THAT(client->output(), testing::Not(HasSubstr("Host_Error")));
    }

    std::optional<EngineProcess> client;

private:
    int orders_ = 0;
    size_t since_ = 0;
};

TEST_F(HeadlessClient, PlaysAloneAndTakesTheFourSidesOfACube) {
    Start();
    Order("map start; +forward");
    ASSERT_TRUE(Reaches([](Pose pose) { return pose.y > sample::start::kNave.to.y; })) << Log() << client->errors();

    // The shots are added behind the loop of orders, which must end for them to run.
    Order("-forward; alias obey \"\"; cube_screenshot");
    ASSERT_TRUE(client->WaitFor("Wrote kestrune_003.tga"));
    Quit();
}

TEST_F(HeadlessClient, JoinsAServerAndSeesTheSameWalkInItsDemo) {
    EngineProcess server(base, {"-dedicated", "2", "-ip", "127.0.0.1", "-port", "0", "+map", "hall"});
    ASSERT_TRUE(server.WaitFor("Initialized")) << server.errors();
    const std::string answer = server.Ask("port");
    const int port = std::stoi(answer.substr(answer.find_first_of("0123456789")));

    // Without interpolation, the player is seen only where the server has said.
    Start();
    Order("cl_nolerp 1; name Wren; record walk; connect 127.0.0.1:" + std::to_string(port));
    ASSERT_TRUE(Reaches([](Pose pose) { return pose.x == kStartX; })) << Log() << client->errors();
    EXPECT_THAT(server.Ask("status"), HasSubstr("Wren"));
    Order("+forward");
    ASSERT_TRUE(Reaches(IsAtTheWall)) << Log();
    const std::vector<Pose> walked = PosesIn(Log());

    // In a timed demo every frame shows one message, however slow the machine.
    Order("-forward; stop; timedemo walk");
    ASSERT_TRUE(client->WaitFor(" fps")) << Log();
    EXPECT_THAT(Log(), HasSubstr("Completed demo"));
    std::set<int> replayed;
    for (const Pose pose : PosesIn(Log())) replayed.insert(pose.x);
    for (const Pose pose : walked) EXPECT_THAT(replayed, testing::Contains(pose.x));
    Quit();
}

TEST_F(HeadlessClient, KeepsBindingsAndSettingsOverARestart) {
    Start();
    Order("bind \"'\" \"echo it's; echo two\"\nbind SEMICOLON +jump; bind w +back; sensitivity 7");
    Quit();

    EngineProcess again(base, Client({"+bindlist", "+sensitivity"}));
    for (const char* line : {"' \"echo it's; echo two\"", "; \"+jump\"", "w \"+back\"", "\"sensitivity\" is \"7\""}) {
        EXPECT_TRUE(again.WaitFor(line)) << line;
    }
}

// Seconds for which the process's main thread has run, or wanted to.
double BusySeconds(pid_t pid) {
    double running = 0;
    double waiting = 0;
    std::ifstream("/proc/" + std::to_string(pid) + "/schedstat") >> running >> waiting;
    return (running + waiting) / 1e9;
}

TEST_F(HeadlessClient, SleepsBetweenFrames) {
    Start();
    Order("max_fps 80");
    if (BusySeconds(client->pid()) == 0) GTEST_SKIP() << "this system does not say how busy a process is";

    // A loaded machine may need the whole of some frames, so one restful stretch is enough.
    EXPECT_TRUE(Eventually([&] {
        const double start = Sys_Seconds();
        const double busy = BusySeconds(client->pid());
        for (int frame = 0; frame < 20; ++frame) {
            if (!client->WaitFor("Viewpos")) return false;
        }
        const double passed = Sys_Seconds() - start;
        return passed > 0.2 && BusySeconds(client->pid()) - busy < passed / 2;
    }));
}

}  // namespace
