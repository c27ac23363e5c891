// The signon, the moves and the bookkeeping of a protocol client.
#include "tests/system/protocol_client.h"

#include <algorithm>

namespace {

// Plays one client's part in a game over a loopback UDP connection, keeping what the server tells
// it in the public level. Each Poll() decodes the packets that have arrived: Read() takes their
// messages and queues any signon answer, and ReadEntities() turns entity updates into the current
// view and the trail. Moves are sent only in reply to updates, and commands wait in a buffer until
// the channel can take them, so a session advances only while the caller keeps polling.
netaddr_t Loopback(uint16_t port) { return {.family = AddressFamily::Ip, .host = platform::kLoopbackIp, .port = port}; }

}  // namespace

ProtocolClient::ProtocolClient(uint16_t server_port, std::string name)
    : connection_(UdpDriver(), Loopback(server_port)), name_(std::move(name)) {}

void ProtocolClient::Poll() {
    bool updated = false;
    for (const RemoteClient::Message& packet : connection_.Poll()) {
        const Stream stream(packet.data);
        // The messages go first, because a packet may bring the baselines and the own entity
        // number that ReadEntities() depends on.
        for (const Stream::Message& message : stream.messages) Read(message);
        if (!stream.updates.empty()) {
            ReadEntities(stream);
            updated = true;
        }
    }
    // One move answers all the updates of this call, and it carries the latest server time read
    // from them.
    if (updated) SendMove();
    // The buffer is cleared only once it has been handed over. Until then further commands are
    // appended to it, so several can leave in one message, in the order in which they were given.
    if (!reliable_.data.empty() && connection_.connected() && connection_.channel().CanSendMessage()) {
        connection_.channel().SendMessage(reliable_.data);
        SZ_Clear(reliable_);
    }
}

void ProtocolClient::Command(std::string_view line) {
    SZ_WriteByte(reliable_, clc_stringcmd);
    SZ_WriteString(reliable_, line);
}

void ProtocolClient::Leave() { SZ_WriteByte(reliable_, clc_disconnect); }

bool ProtocolClient::IsPlaying(std::string_view map) const {
    // The trail is tested first, since at(1) throws while there is no list of models. A new
    // serverinfo empties the trail, so this stays false until the new map's first update.
    return !level.trail.empty() && level.models.at(1) == "maps/" + std::string(map) + ".bsp";
}

bool ProtocolClient::HasPassed(Vec3 place, float tolerance) const {
    return std::ranges::any_of(level.trail, [&](Vec3 step) { return VectorLength(step - place) <= tolerance; });
}

void ProtocolClient::Read(const Stream::Message& message) {
    constexpr int kHealthFromTheEnd = 7;
    const auto number = [&](size_t index) { return static_cast<int>(message.numbers.at(index)); };
    switch (message.code) {
        case svc_serverinfo:
            // The whole level is replaced, so that no baselines, trail, frags or intermission of
            // the previous map remain.
            level = {.models = message.texts};  // The title stands in for model 0.
            break;
        case svc_spawnbaseline:
            level.baselines[number(0)] = {number(1), {message.numbers[5], message.numbers[7], message.numbers[9]}};
            break;
        case svc_clientdata:
            level.swimming = number(0) & kClientInWater;
            // Health is counted from the end: of 15 numbers, the one at index 8 is read. With
            // fewer than seven the index wraps round and at() throws.
            level.health = number(message.numbers.size() - kHealthFromTheEnd);
            break;
        case svc_setview: level.own_entity = number(0); break;
        case svc_updatefrags: level.frags[number(0)] = number(1); break;
        case svc_intermission: level.intermission = true; break;
        case svc_signonnum: AnswerSignon(number(0)); break;
        case svc_time: server_time_ = message.numbers[0]; break;
        case svc_print: printed_ += message.texts[0]; break;
        default: break;
    }
}

void ProtocolClient::ReadEntities(const Stream& stream) {
    level.in_view.clear();
    for (const auto& [number, update] : stream.updates) {
        // Each entity starts from its baseline, not from its last update, so a field that is left
        // out returns to the baseline. With a baseline origin of (10, 20, 0), an update of x to 15
        // gives (15, 20, 0).
        Entity& entity = level.in_view[number] = level.baselines[number];
        if (update.contains(kUpdateModel)) entity.model = static_cast<int>(update.at(kUpdateModel));
        for (int axis = 0; axis < 3; ++axis) {
            if (update.contains(kUpdateOrigin[axis])) entity.origin[axis] = update.at(kUpdateOrigin[axis]);
        }
    }
    // This throws if the update lacks the player's own entity, so svc_setview must have been read
    // by now.
    level.trail.push_back(level.in_view.at(level.own_entity).origin);
}

void ProtocolClient::AnswerSignon(int stage) {
    if (stage == kSignonServerInfo) Command("prespawn");
    if (stage == kSignonBaselines) {
        Command("name " + name_);
        Command("spawn");
    }
    if (stage == kSignonSpawned) Command("begin");
}

void ProtocolClient::SendMove() {
    const Vec3 angles{controls.pitch, controls.yaw, 0};
    const Vec3 speeds{static_cast<float>(controls.forward), 0, 0};
    connection_.channel().SendUnreliableMessage(MoveMessage(server_time_, angles, speeds, controls.buttons));
}
