// A client that is wired straight to a slot of the server in this process, and says only what it is told to.
// Header-only, because only what links `server` can use it.
#pragma once

#include <deque>
#include <vector>

#include "net/net.h"
#include "server/clients.h"

class ScriptedClient {
public:
    // Takes the slot, as if it had just connected. It must last as long as it holds it.
    explicit ScriptedClient(client_t& place) : slot(place) {
        socket_ = {.in_use = true, .disconnected = false, .local = true, .address = "script"};
        socket_.connect_time = NET_Time();
        socket_.channel = std::make_unique<Channel>(*this);
        SV_ConnectClient(slot, &socket_);
    }
    ScriptedClient(const ScriptedClient&) = delete;

    edict_t& player() const { return slot.edict(); }

    // Each is read by the server's next frame.
    void Send(Bytes message) { outbox_.push_back(std::move(message)); }

    void Command(std::string_view line) {
        sizebuf_t message{.maxsize = kMaxReliableMessage};
        SZ_WriteByte(message, clc_stringcmd);
        SZ_WriteString(message, line);
        Send(message.data);
    }

    void Move(const MoveCommand& move, Vec3 angles = {}, int buttons = 0, int impulse = 0) {
        sizebuf_t message{.maxsize = kMaxDatagram};
        SZ_WriteByte(message, clc_move);
        SZ_WriteFloat(message, static_cast<float>(sv.time));
        for (int axis = 0; axis < 3; axis++) SZ_WriteAngle(message, angles[axis]);
        for (const float speed : {move.forward, move.side, move.up}) SZ_WriteShort(message, ToInt(speed));
        SZ_WriteByte(message, buttons);
        SZ_WriteByte(message, impulse);
        Send(message.data);
    }

    // Answers the signon stage by stage.
    void SignOn(auto run_frame) {
        for (const char* answer : {"prespawn", "spawn", "begin"}) {
            run_frame();
            Command(answer);
        }
        run_frame();
    }

    client_t& slot;
    Bytes reliable;          // Everything that has arrived, until somebody clears it.
    Bytes datagram;          // The latest.
    bool congested = false;  // The last reliable message counts as still under way.
    bool closed = false;     // By the server.

private:
    struct Channel : NetChannel {
        explicit Channel(ScriptedClient& owner) : client(owner) {}

        NetRead GetMessage(sizebuf_t& message) override {
            if (client.outbox_.empty()) return NetRead::None;
            message.data = std::move(client.outbox_.front());
            client.outbox_.pop_front();
            return NetRead::Reliable;
        }
        bool SendMessage(ByteSpan message) override {
            client.reliable.insert(client.reliable.end(), message.begin(), message.end());
            return true;
        }
        bool SendUnreliableMessage(ByteSpan message) override {
            client.datagram.assign(message.begin(), message.end());
            return true;
        }
        bool CanSendMessage() const override { return !client.congested; }
        void Close() override { client.closed = true; }

        ScriptedClient& client;
    };

    zsocket_t socket_;
    std::deque<Bytes> outbox_;
};
