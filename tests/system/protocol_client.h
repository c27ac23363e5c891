// A player on the other end of a real UDP socket, who shares no parsing with the engine's client.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/vec3.h"
#include "tests/support/remote_client.h"
#include "tests/support/stream.h"

class ProtocolClient {
public:
    // What is sent with every move.
    struct Controls {
        float pitch = 0;
        float yaw = 0;
        int forward = 0;
        int buttons = 0;
    };

    struct Entity {
        int model = 0;
        Vec3 origin;
    };

    // What it has learnt of the current map.
    struct Level {
        std::vector<std::string> models;  // By model index.
        std::map<int, Entity> baselines;  // By entity number.
        std::map<int, Entity> in_view;    // Those of the latest update.
        std::vector<Vec3> trail;          // Where its own player was at each update.
        std::map<int, int> frags;         // By slot.
        int own_entity = 0;
        int health = 0;
        bool swimming = false;
        bool intermission = false;
    };

    ProtocolClient(uint16_t server_port, std::string name);

    // Reads what has arrived, answers the signon, and replies to each update with a move.
    void Poll();

    void Command(std::string_view line);
    void Leave();

    bool IsPlaying(std::string_view map) const;
    Vec3 origin() const { return level.trail.back(); }
    bool HasPassed(Vec3 place, float tolerance) const;
    bool Heard(std::string_view text) const { return printed_.find(text) != std::string::npos; }

    Controls controls;
    Level level;

private:
    void Read(const Stream::Message& message);
    void ReadEntities(const Stream& stream);
    void AnswerSignon(int stage);
    void SendMove();

    RemoteClient connection_;
    std::string name_;
    sizebuf_t reliable_{.maxsize = kMaxReliableMessage};
    std::string printed_;
    float server_time_ = 0;
};
