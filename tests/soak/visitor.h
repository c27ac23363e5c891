// One stay of a scripted player on the soaked server. It signs on to every map, runs about and shoots, and checks two
// series of numbered reliable messages: the operator's announcements, and its own, which it has the server echo.
#pragma once

#include <deque>
#include <string>

#include "server/clients.h"
#include "tests/soak/soak.h"
#include "tests/support/remote_client.h"
#include "tests/support/simulated_lan.h"
#include "tests/support/stream.h"

struct Tally {
    int joins = 0;
    int refusals = 0;
    int signons = 0;
    int announcements = 0;
    int echoes = 0;
    int datagrams = 0;
};

class Visitor {
public:
    static constexpr std::string_view kAnnouncement = "announcement ";

    Visitor(SimulatedLan& lan, int machine, Dice& dice, Tally& tally);

    // Reads what has arrived, and answers it.
    void Poll();

    void SendNumberedMessage();
    void ExpectAnnouncement(int number) { announcements_due_.push_back(number); }

    // The goodbye may be lost like any datagram, which leaves the slot to time out.
    void SayGoodbye();

    bool connected() const { return connection_.connected(); }
    bool refused() const { return !connection_.rejection().empty(); }
    bool playing() const { return level_.begun; }
    bool HasHeardEverything() const { return announcements_due_.empty() && level_.echoed == level_.sent; }

    // The server's record of it, if there is one.
    const client_t* Slot() const;

private:
    struct Level {
        int stage = kSignonNone;
        bool begun = false;
        int sent = 0;
        int echoed = 0;
    };

    void Read(const Stream::Message& message);
    void ReadText(const std::string& text);
    void AnswerSignon(int stage);
    void Command(const std::string& line);
    void SendMove();

    Dice& dice_;
    Tally& tally_;
    std::string name_;
    RemoteClient connection_;
    std::string address_;
    sizebuf_t commands_{.maxsize = kMaxReliableMessage};
    Level level_;
    std::deque<int> announcements_due_;
    float yaw_ = 0;
};
