// What a visitor says and what it checks.
#include "tests/soak/visitor.h"

#include <gtest/gtest.h>

#include "net/lan/names.h"

namespace {

// Plays one guest: it connects, answers the signon, moves about and checks that numbered texts
// arrive complete and in order. Poll drives it all: it takes the packets in, hands their messages
// to Read, then sends a move and whatever commands have gathered. Commands collect in commands_
// until the channel can take a reliable message. A new serverinfo starts the counting afresh.
constexpr std::string_view kEcho = "echo ";
constexpr int kRunning = 320;

// Taking every datagram apart would cost more than the server itself.
constexpr int kDatagramsPerCheck = 32;

// The label has to be followed directly by digits, or stoi throws; it stops at the first other
// character, so "echo 12\n" gives 12.
std::optional<int> NumberAfter(std::string_view label, const std::string& text) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    return std::stoi(text.substr(at + label.size()));
}

}  // namespace

// After three joins and one refusal the guest on machine 5 is "guest4_5". The machine keeps apart
// those who arrive while the counts stand still.
Visitor::Visitor(SimulatedLan& lan, int machine, Dice& dice, Tally& tally)
    : dice_(dice),
      tally_(tally),
      name_("guest" + std::to_string(tally.joins + tally.refusals) + "_" + std::to_string(machine)),
      connection_(lan.Machine(machine), SimulatedLan::Address(SimulatedLan::kEngineMachine, NET_HostPort())) {}

void Visitor::Poll() {
    // Noted before the connection is polled, so that a join or a refusal is counted once, in the
    // poll that brings it.
    const bool knocking = !connected() && !refused();
    const std::vector<RemoteClient::Message> packets = connection_.Poll();
    if (knocking && refused()) ++tally_.refusals;
    if (!connected()) return;
    if (knocking) {
        ++tally_.joins;
        // Slot finds the server's side of the connection by this text.
        address_ = IpAddressText(connection_.address());
    }

    for (const RemoteClient::Message& packet : packets) {
        // The count goes up for unreliable packets alone. Reliable ones are all read, since the
        // numbered texts must not be missed.
        if (packet.kind == NetRead::Unreliable && ++tally_.datagrams % kDatagramsPerCheck != 0) continue;
        for (const Stream::Message& message : Stream(packet.data).messages) Read(message);
    }
    if (playing()) SendMove();
    // While an earlier message is still under way the commands wait and then go out together.
    // Standing after the reading, this also sends answers to what has just arrived.
    if (!commands_.empty() && connection_.channel().CanSendMessage()) {
        connection_.channel().SendMessage(commands_.data);
        SZ_Clear(commands_);
    }
}

void Visitor::SendNumberedMessage() {
    // The guest tells itself, so the server sends the line back and ReadText can compare the
    // number. Both counts start again at 0 with each level.
    if (playing()) Command("tell " + name_ + " " + std::string(kEcho) + std::to_string(level_.sent++));
}

void Visitor::SayGoodbye() {
    constexpr uint8_t kGoodbye[] = {clc_disconnect};
    if (connected()) connection_.channel().SendUnreliableMessage(kGoodbye);
}

const client_t* Visitor::Slot() const {
    for (const client_t& client : svs.clients()) {
        if (client.active && client.netconnection->address == address_) return &client;
    }
    return nullptr;
}

void Visitor::Read(const Stream::Message& message) {
    switch (message.code) {
        case svc_serverinfo:
            // What was under way when the map changed may be lost.
            level_ = {};
            announcements_due_.clear();
            // Commands meant for the old level must not mix with the new signon.
            SZ_Clear(commands_);
            break;
        case svc_signonnum: AnswerSignon(static_cast<int>(message.numbers[0])); break;
        case svc_print: ReadText(message.texts[0]); break;
        default: break;
    }
}

void Visitor::ReadText(const std::string& text) {
    if (const std::optional<int> number = NumberAfter(kEcho, text)) {
        EXPECT_EQ(*number, level_.echoed++) << name_;
        ++tally_.echoes;
    }
    if (const std::optional<int> number = NumberAfter(kAnnouncement, text)) {
        // Checked first, because front() on an empty queue is undefined.
        ASSERT_FALSE(announcements_due_.empty()) << name_ << " heard " << text;
        EXPECT_EQ(*number, announcements_due_.front()) << name_;
        announcements_due_.pop_front();
        ++tally_.announcements;
    }
}

void Visitor::AnswerSignon(int stage) {
    // Stages have to come as 1, 2, 3; one that is skipped or repeated fails here.
    EXPECT_EQ(stage, ++level_.stage) << name_;
    if (stage == kSignonServerInfo) {
        Command("prespawn");
    } else if (stage == kSignonBaselines) {
        // Name and color go ahead of spawn, so the player enters the game with both.
        Command("name " + name_);
        Command("color " + std::to_string(dice_.Below(16)));
        Command("spawn");
    } else {
        Command("begin");
        level_.begun = true;
        ++tally_.signons;
    }
}

void Visitor::Command(const std::string& line) {
    SZ_WriteByte(commands_, clc_stringcmd);
    SZ_WriteString(commands_, line);
}

void Visitor::SendMove() {
    if (dice_.Below(20) == 0) yaw_ = static_cast<float>(dice_.Below(360));
    const int buttons = (dice_.Below(20) == 0 ? kButtonAttack : 0) | (dice_.Below(40) == 0 ? kButtonJump : 0);
    // The server runs in this same process, so its clock can be read directly. A lost move is not
    // sent again, as the next poll brings another.
    const Bytes move = MoveMessage(static_cast<float>(sv.time), {0, yaw_, 0}, {kRunning, 0, 0}, buttons);
    connection_.channel().SendUnreliableMessage(move);
}
