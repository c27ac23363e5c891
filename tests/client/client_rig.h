// A real client, without a window, whose server is played by the caller. It needs no test framework, so that a fuzzer
// can use it too: after Join, hand arbitrary bytes to CL_ParseServerMessage and catch HostError and GameEnded.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "kit/archive.h"
#include "net/protocol.h"

struct zsocket_t;

// Bytes as a server would send them, written without the engine's encoders.
class Message {
public:
    Message& Byte(int value);
    Message& Bytes(std::initializer_list<int> values);
    Message& Short(int value);
    Message& Long(int value);
    Message& Float(float value);
    Message& Coords(Vec3 point);
    Message& String(std::string_view text);

    Message& Time(float seconds) { return Byte(svc_time).Float(seconds); }
    Message& Temp(TempEntity type) { return Byte(svc_temp_entity).Byte(static_cast<int>(type)); }

    // The head of an entity update; the fields that the bits announce are left to the caller.
    Message& Update(int entity, uint32_t bits);
    // A whole update that shows a model at a place.
    Message& Entity(int entity, int model, Vec3 origin, int yaw_steps = 0);
    // The body of a baseline or a static entity.
    Message& Baseline(int model, Vec3 origin, int frame = 0, int skin = 0);
    Message& ClientData(int health, uint32_t items = 0, int shells = 0, int weapon_model = 0);
    Message& ServerInfo(int maxclients = 4, const std::vector<std::string>& models = RigModels());

    static std::vector<std::string> RigModels();

    const ::Bytes& bytes() const { return writer_.bytes(); }

private:
    kit::Writer writer_;
};

// The precache indices of Message::RigModels.
enum RigModel { kRigWorld = 1, kRigDoor, kRigBox, kRigCamera };

class ClientRig {
public:
    // "maps/hall.bsp" is a room from (-512, -512, 0) to (512, 512, 256). A pillar 64 wide stands at (0, 256), and the
    // model of a door fills x from 100 to 116 and y from -64 to 64.
    static std::vector<kit::File> GameFiles();

    // Core must be running, with "-nolan", and the game files in place.
    void Start();

    // Opens the connection and takes its other end.
    void Connect();

    // Connects and signs on, as player 1 at (0, 0, 24) with 100 health, at server time 1.
    void Join(int maxclients = 4);

    // Hands the client a message, for its next frame.
    void Send(const Message& message);

    // The client's share of a host frame. Errors are left to the caller.
    void Frame(double seconds = 0.01);

    // What the client has sent since the last call.
    struct Traffic {
        std::vector<std::string> commands;
        std::vector<Bytes> datagrams;
    };
    Traffic Receive();

    void HangUp();

private:
    zsocket_t* server_end_ = nullptr;
};
