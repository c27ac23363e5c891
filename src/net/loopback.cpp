// The loopback driver, which joins the local player to the server in the same process.
#include <utility>
#include <vector>

#include "core/console.h"
#include "net/driver.h"
#include "net/hooks.h"
#include "net/search.h"

namespace {

// Each queued message counts this much on top of its bytes, so that empty ones fill a queue too.
constexpr size_t kFrameOverhead = 4;

class LoopbackChannel final : public NetChannel {
public:
    ~LoopbackChannel() override { Close(); }

    void Join(LoopbackChannel& other) {
        Close();
        other.Close();
        peer_ = &other;
        other.peer_ = this;
    }

    NetRead GetMessage(sizebuf_t& message) override {
        if (frames_.empty()) return NetRead::None;
        const Frame frame = frames_.front();
        SZ_Clear(message);
        SZ_WriteData(message, ByteSpan(queued_).first(frame.size));

        frames_.erase(frames_.begin());
        queued_.erase(queued_.begin(), queued_.begin() + frame.size);
        if (frame.kind == NetRead::Reliable) --reliable_queued_;
        return frame.kind;
    }

    // There is always room: a sender waits for CanSendMessage, but for the odd notice to all clients.
    bool SendMessage(ByteSpan message) override {
        if (peer_) peer_->Enqueue(NetRead::Reliable, message);
        return peer_ != nullptr;
    }

    bool SendUnreliableMessage(ByteSpan message) override {
        if (peer_ && peer_->HasRoomFor(message)) peer_->Enqueue(NetRead::Unreliable, message);
        return peer_ != nullptr;
    }

    bool CanSendMessage() const override { return peer_ && peer_->reliable_queued_ == 0; }

    // The peer can still read what was sent to it, such as the reason why it was dropped.
    void Close() override {
        if (peer_) std::exchange(peer_, nullptr)->peer_ = nullptr;
        frames_.clear();
        queued_.clear();
        reliable_queued_ = 0;
    }

private:
    struct Frame {
        NetRead kind;
        uint32_t size;
    };

    bool HasRoomFor(ByteSpan message) const {
        return queued_.size() + message.size() + (frames_.size() + 1) * kFrameOverhead <= kMaxReliableMessage;
    }

    void Enqueue(NetRead kind, ByteSpan message) {
        frames_.push_back({kind, static_cast<uint32_t>(message.size())});
        queued_.insert(queued_.end(), message.begin(), message.end());
        if (kind == NetRead::Reliable) ++reliable_queued_;
    }

    LoopbackChannel* peer_ = nullptr;
    std::vector<Frame> frames_;  // What waits to be read here, oldest first.
    Bytes queued_;               // Their bytes, end to end.
    int reliable_queued_ = 0;
};

// Finds the open end that has this address, or takes a record for it.
zsocket_t* OpenEnd(std::string_view address) {
    for (zsocket_t& end : NET_ZSockets()) {
        if (end.local && !end.disconnected && end.address == address) return &end;
    }

    zsocket_t* end = NET_NewZSocket();
    if (!end) return nullptr;
    end->local = true;
    end->address = address;
    end->channel = std::make_unique<LoopbackChannel>();
    return end;
}

LoopbackChannel& ChannelOf(zsocket_t& end) { return static_cast<LoopbackChannel&>(*end.channel); }

class Loopback final : public net_driver_t {
public:
    bool Init(bool dedicated) override { return !dedicated; }

    void SearchForHosts(bool) override {
        const ServerStatus server = net_hooks.server_status();
        if (!server.active) return;
        NET_AddHost({
            .name = hostname.string == kUnnamedHost ? std::string(kLocalHost) : hostname.string,
            .map = server.map,
            .connect_name = std::string(kLocalHost),
            .users = net_activeconnections,
            .max_users = server.max_clients,
        });
    }

    zsocket_t* Connect(std::string_view host) override {
        if (host != kLocalHost) return nullptr;

        zsocket_t* client = OpenEnd("localhost");
        zsocket_t* server = client ? OpenEnd("LOCAL") : nullptr;
        if (!server) {
            Con_Printf("Loop_Connect: no zsocket available\n");
            NET_Close(client);
            return nullptr;
        }
        ChannelOf(*client).Join(ChannelOf(*server));
        pending_ = server;
        return client;
    }

    zsocket_t* CheckNewConnections() override {
        zsocket_t* server = std::exchange(pending_, nullptr);
        if (!server || !server->local || server->disconnected) return nullptr;

        // Nothing has been sent from this end yet, so only a client that has left again keeps it from sending.
        if (NET_CanSendMessage(server)) return server;
        NET_Close(server);
        return nullptr;
    }

private:
    zsocket_t* pending_ = nullptr;  // The server's end, until the server has asked for it.
};

}  // namespace

net_driver_t& LoopbackDriver() {
    static Loopback driver;
    return driver;
}
