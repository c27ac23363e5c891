/*
 * Plays the server to a real client inside one process. Message builds server bytes, while
 * ClientRig brings the client up, connects it locally and holds the server's end of the
 * connection. Start has to come before Connect or Join, because it initialises the subsystems and
 * notes the hunk mark that later map changes free back to. What Send queues is read in a following
 * Frame, and what the client writes during a Frame is picked up by Receive. The mark and the
 * colormap are shared by the whole process, not kept per rig.
 */
#include "tests/client/client_rig.h"

#include <utility>

#include "client/chase.h"
#include "client/client.h"
#include "client/hooks.h"
#include "client/view.h"
#include "core/host_state.h"
#include "kit/map.h"
#include "kit/mesh.h"
#include "model/model.h"
#include "net/net.h"
#include "scene/client_state.h"
#include "video/vid.h"
#include "vm/progs.h"

namespace {

int64_t start_mark = 0;
ColorTranslation colormap;

// Serves as the client's clear_memory hook. Freeing down to start_mark releases what was allocated
// on the low hunk since Start and keeps what the subsystems put there before.
void ClearMemory() {
    Mod_FlagAllForReload();
    Hunk_FreeToLowMark(start_mark);
    CL_ForgetMap();
}

}  // namespace

// The comma drops the writer's result and yields the message, so that calls can be chained.
Message& Message::Byte(int value) { return writer_.U8(value), *this; }
Message& Message::Short(int value) { return writer_.I16(value), *this; }
Message& Message::Long(int value) { return writer_.I32(value), *this; }
Message& Message::Float(float value) { return writer_.F32(value), *this; }
Message& Message::String(std::string_view text) { return writer_.Text(text).U8(0), *this; }

Message& Message::Bytes(std::initializer_list<int> values) {
    for (const int value : values) Byte(value);
    return *this;
}

// A coordinate travels as a 16-bit count of eighths: 24 becomes 192, and the reach is from -4096
// to just under 4096.
Message& Message::Coords(Vec3 point) {
    return Short(ToInt(point.x * 8)).Short(ToInt(point.y * 8)).Short(ToInt(point.z * 8));
}

Message& Message::Update(int entity, uint32_t bits) {
    // Forces the longest form, so that the head has one layout whatever the caller asks for: three
    // bytes of bits, low byte first, and a 16-bit entity number. Bits above the 24th would be
    // lost.
    bits |= kUpdateMarker | kUpdateMore1 | kUpdateMore2 | kUpdateLongEntity;
    return Byte(bits).Byte(bits >> 8).Byte(bits >> 16).Short(entity);
}

Message& Message::Entity(int entity, int model, Vec3 origin, int yaw_steps) {
    Update(entity, kUpdateModel | kUpdateOriginX | kUpdateOriginY | kUpdateYaw | kUpdateOriginZ).Byte(model);
    // The yaw goes between y and z. Fields carry no tags or lengths, so another order would be
    // misread.
    return Short(ToInt(origin.x * 8)).Short(ToInt(origin.y * 8)).Byte(yaw_steps).Short(ToInt(origin.z * 8));
}

Message& Message::Baseline(int model, Vec3 origin, int frame, int skin) {
    Bytes({model, frame, 0, skin});
    for (int axis = 0; axis < 3; ++axis) Short(ToInt(origin[axis] * 8)).Byte(0);
    return *this;
}

Message& Message::ClientData(int health, uint32_t items, int shells, int weapon_model) {
    // The on-ground bit brings no bytes of its own; only the items and the weapon model precede
    // the health.
    Byte(svc_clientdata).Short(kClientItems | kClientOnGround | kClientWeaponModel).Long(items).Byte(weapon_model);
    return Short(health).Bytes({0, shells, 0, 0, 0, 0});
}

Message& Message::ServerInfo(int maxclients, const std::vector<std::string>& models) {
    Byte(svc_serverinfo).Long(kProtocolVersion).Byte(maxclients).Byte(0).String("The Hall");
    for (const std::string& model : models) String(model);
    // An empty string ends each list, first the models and then the sounds.
    return String("").String("door.wav").String("");
}

std::vector<std::string> Message::RigModels() {
    return {"maps/hall.bsp", "*1", "progs/box.mdl", "progs/fx_infocam.mdl"};
}

std::vector<kit::File> ClientRig::GameFiles() {
    kit::Map map;
    map.Add(kit::Room({-512, -512, 0}, {512, 512, 256}));
    map.Add(kit::Box({-32, 224, 0}, {32, 288, 256}));
    map.AddBrushEntity("func_door", {kit::Box({100, -64, 0}, {116, 64, 128})});
    const kit::Bytes box = kit::MdlFile(kit::BoxMesh(Splat(-8), Splat(8)));
    return {{"maps/hall.bsp", kit::Compile(map).bsp}, {"progs/box.mdl", box}, {"progs/bolt.mdl", box}};
}

void ClientRig::Start() {
    // The cast wraps after 255, so every run of 256 entries maps each colour to itself.
    for (size_t index = 0; index < colormap.size(); ++index) colormap[index] = static_cast<uint8_t>(index);
    vid.colormap = colormap.data();
    client_hooks.clear_memory = ClearMemory;

    V_Init();
    Chase_Init();
    CL_InitHostCommands();
    PR_Init();
    Mod_Init();
    NET_Init(false);
    CL_Init();
    // Taken after all the initialisation; an earlier mark would let ClearMemory free what the
    // subsystems allocated.
    start_mark = Hunk_LowMark();
    host_initialized = true;
}

void ClientRig::Connect() {
    HangUp();
    CL_EstablishConnection("local");
    server_end_ = NET_CheckNewConnections();
}

void ClientRig::Join(int maxclients) {
    Connect();
    Message signon;
    signon.ServerInfo(maxclients).Byte(svc_setview).Short(1);
    // All three signon stages fit in one message, but the client counts as signed on only after
    // the entity update that follows.
    signon.Bytes({svc_signonnum, 1, svc_signonnum, 2}).Time(0.9f).Bytes({svc_signonnum, 3});
    Send(signon);
    Frame();
    Receive();
    Send(Message().Time(1).ClientData(100).Entity(1, kRigBox, {0, 0, 24}));
    Frame();
    Frame(0.1);
    // Discards the client's answers, so that a test sees only the traffic it causes itself.
    Receive();
}

void ClientRig::Send(const Message& message) {
    NET_SendUnreliableMessage(server_end_, {.maxsize = kMaxDatagram, .data = message.bytes()});
}

void ClientRig::Frame(double seconds) {
    host_frametime = seconds;
    realtime += seconds;
    // Writing comes before reading, so the client's answer to a message goes out in the next
    // Frame. Writing may also end the connection, hence the check after it.
    CL_WriteToServer();
    if (cls.connected()) CL_ReadFromServer();
    ++host_framecount;
}

ClientRig::Traffic ClientRig::Receive() {
    Traffic traffic;
    while (true) {
        const NetRead read = NET_GetMessage(server_end_);
        if (read == NetRead::None || read == NetRead::Error) return traffic;
        if (read == NetRead::Unreliable) {
            traffic.datagrams.push_back(net_message.data);
            continue;
        }
        // A reliable message is read as a run of string commands; the first other byte ends the
        // loop, and the rest of that message is skipped.
        ByteReader message(net_message.data);
        while (message.U8() == clc_stringcmd) traffic.commands.push_back(SZ_ReadString(message));
    }
}

// The member is cleared before the socket is closed, so a second call cannot close the same socket
// again.
void ClientRig::HangUp() { NET_Close(std::exchange(server_end_, nullptr)); }
