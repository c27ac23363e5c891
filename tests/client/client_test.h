// The fixtures of the client's tests.
#pragma once

#include "client/client.h"
#include "client/parse.h"
#include "scene/client_state.h"
#include "tests/client/client_rig.h"
#include "tests/support/core_test.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

MATCHER_P(IsAbout, expected, "") {
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return VectorLength(arg - expected) < 0.1f;
}

// The game's files are in place, and a test may add to them before it starts the client.
class UnstartedClientTest : public CoreTest {
protected:
    UnstartedClientTest() : CoreTest({"-nolan"}) {
        for (const auto& [name, data] : ClientRig::GameFiles()) Put(name, data);
    }

    static void Parse(const Message& message) { CL_ParseServerMessage(message.bytes()); }

    // A message that arrives, and the frame that reads it.
    void Deliver(const Message& message, double seconds = 0.1) {
        rig.Send(message);
        rig.Frame(seconds);
    }

    ClientRig rig;
};

class ClientTest : public UnstartedClientTest {
protected:
    ClientTest() { rig.Start(); }
};

class InGameTest : public ClientTest {
protected:
    InGameTest() {
        rig.Join();
        Printed();
    }
};
