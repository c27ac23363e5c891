// The demo file format.
//
// A line of text holds the forced CD track, or -1. Records follow to the end of the file, little-endian: the length of
// a message, three float view angles, and the message as it was received.
#pragma once

#include <optional>
#include <string>

#include "core/files.h"

class DemoReader {
public:
    explicit DemoReader(FileStream file);

    int forced_track() const { return forced_track_; }

    // Reads a record's message and returns its angles. None at the end of the file, and at a damaged record.
    std::optional<Vec3> Next(Bytes& message);

private:
    FileStream file_;
    int forced_track_;
};

// Every record goes to the file at once, so that a crash costs no more than the last one.
class DemoWriter {
public:
    // None when the file cannot be made or written.
    static std::optional<DemoWriter> Create(const std::string& path, int forced_track);

    [[nodiscard]] bool Write(ByteSpan message, Vec3 angles);

    // Ends the demo with the server's goodbye, if asked to, and waits for the disk.
    [[nodiscard]] bool Finish(bool with_disconnect, Vec3 angles);

private:
    explicit DemoWriter(platform::File file) : file_(std::move(file)) {}

    platform::File file_;
};

// Whether the file at a system path begins as a demo does.
bool IsDemoFile(const std::string& path);
