// What the tests of the real client share: the sample game with one plain hall, and a way to see where the player is.
#pragma once

#include <gmock/gmock.h>

#include <cstdio>

#include "kit/map.h"
#include "tests/support/engine_process.h"

// As "viewpos" prints it.
struct Pose {
    int x = 0;
    int y = 0;
    int z = 0;
    int pitch = 0;
    int yaw = 0;

    bool operator==(const Pose&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Pose& pose) {
        return out << '(' << pose.x << ' ' << pose.y << ' ' << pose.z << ") " << pose.pitch << ' ' << pose.yaw;
    }
};

inline std::vector<Pose> PosesIn(const std::string& log) {
    std::vector<Pose> poses;
    for (size_t at = 0; (at = log.find("Viewpos: ", at)) != log.npos; ++at) {
        Pose p;
        const std::string line = log.substr(at, 80);
        if (std::sscanf(line.c_str(), "Viewpos: (%d %d %d) %d %d", &p.x, &p.y, &p.z, &p.pitch, &p.yaw) == 5) {
            poses.push_back(p);
        }
    }
    return poses;
}

inline Pose LastPose(const std::string& log) {
    const std::vector<Pose> poses = PosesIn(log);
    return poses.empty() ? Pose{} : poses.back();
}

class PlayerFixture : public testing::Test {
protected:
    // The player starts at kStartX, looking east, and a wall stops the walk that way at kWallX.
    static constexpr int kStartX = -100;
    static constexpr int kWallX = 239;

    PlayerFixture() {
        base.LinkSample();
        kit::Map hall;
        hall.Add(kit::Room({-256, -256, 0}, {256, 256, 128}));
        for (const char* start : {"info_player_start", "info_player_deathmatch"})
            hall.AddEntity(start, {kStartX, 0, 24});
        base.Write("kestrune/maps/hall.bsp", kit::Compile(hall).bsp);
    }

    static std::vector<std::string> Client(std::vector<std::string> more) {
        more.insert(more.begin(), {"-condebug", "-window", "-width", "320", "-ip", "127.0.0.1", "-port", "0"});
        return more;
    }

    static bool IsAtTheWall(Pose pose) { return pose.x >= kWallX; }

    TempDir base;
};
