// The fixture of the server's tests: a server without a network, on a map and a program that the test may add to
// before it calls Start.
#pragma once

#include <deque>
#include <functional>

#include "tests/support/core_test.h"
#include "tests/support/scripted_client.h"
#include "tests/support/stream.h"
#include "tests/support/test_level.h"

class ServerTest : public CoreTest {
public:
    // Natives take these slots of the builtin table, which no game uses.
    static constexpr int kFirstNativeBuiltin = 300;
    static constexpr int kMaxNatives = 16;
    static bool IsFixtureBuiltin(int slot) {
        return (slot >= kFirstNativeBuiltin && slot < kFirstNativeBuiltin + kMaxNatives) ||
               slot == test_level::kPrepareBuiltin;
    }

protected:
    static constexpr float kFrameSeconds = 0.05f;

    // Without "-listen" among the arguments there is one slot. Either way the game is no deathmatch.
    explicit ServerTest(std::vector<std::string> arguments = {});
    ~ServerTest() override;

    // Writes `map` as "hall" and `program` as "progs.dat". `worldspawn` adds to the function of that name.
    void Install(const kit::program::Block& worldspawn = [] {});
    // The same, and spawns the map.
    void Start(const kit::program::Block& worldspawn = [] {});

    static void Frames(int count = 1);

    // Connect takes the first free slot. Join also signs on, and forgets what it was sent on the way.
    ScriptedClient& Connect();
    ScriptedClient& Join();

    // Runs a client's command and returns what that client was given to read.
    static std::string Reply(ScriptedClient& client, std::string_view line);

    // C++ in the place of game logic: a value for a think, touch, use or blocked field.
    func_t Native(std::function<void()> body);

    // Makes a pusher of the map's brush model "*number".
    static edict_t& AddBrush(int number, Vec3 origin = {});

    kit::Map map = test_level::Hall();
    kit::program::ProgramBuilder program;

private:
    std::deque<ScriptedClient> clients_;
};

class MultiplayerTest : public ServerTest {
protected:
    MultiplayerTest() : ServerTest({"-listen", "4"}) {}
};

using test_level::AddEntity;

MATCHER_P2(IsNear, expected, tolerance, "") { return VectorLength(arg - expected) <= tolerance; }
inline auto IsAt(Vec3 expected, float tolerance = 0.1f) { return IsNear(expected, tolerance); }
void PrintTo(const Vec3& v, std::ostream* out);
