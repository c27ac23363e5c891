// Reading and writing demo files.
#include "client/demo_file.h"

#include <array>

#include "core/console.h"
#include "core/message.h"
#include "core/text.h"
#include "net/protocol.h"
#include "scene/client_state.h"

namespace {

// Reads and writes demos as a track line followed by records, each a fixed header of 4 + 3 * 4 =
// 16 bytes and then the message. The reader takes the line on construction and then one record per
// call. The writer builds each record in memory and hands it over in a single write. IsDemoFile
// uses the reader's helpers to test the line and the first record.
constexpr size_t kRecordHeaderBytes = 16;

struct RecordHeader {
    int length = 0;
    Vec3 angles;

    // This must hold before the length is used as a size. Zero passes, as an empty message is
    // valid.
    bool HasValidLength() const { return length >= 0 && length <= kMaxReliableMessage; }
};

// Stops after more characters than any number has, since the file may be anything.
std::optional<int> ReadTrackLine(FileStream& file) {
    constexpr size_t kLongestLine = 32;
    std::string line;
    uint8_t byte = 0;
    while (line.size() < kLongestLine && file.Read({&byte, 1}) && byte != '\n') line += static_cast<char>(byte);
    return ParseInt(line);
}

std::optional<RecordHeader> ReadRecordHeader(FileStream& file) {
    std::array<uint8_t, kRecordHeaderBytes> bytes;
    if (!file.Read(bytes)) return std::nullopt;
    ByteReader reader(bytes);
    // The braces guarantee evaluation from left to right, so the length is read before the angles.
    return RecordHeader{reader.I32(), reader.Vector()};
}

}  // namespace

// file_ is declared before forced_track_, so it is ready when the line is read from it. A line
// that is no number counts as no forced track.
DemoReader::DemoReader(FileStream file)
    : file_(std::move(file)), forced_track_(ReadTrackLine(file_).value_or(kNoForcedTrack)) {}

std::optional<Vec3> DemoReader::Next(Bytes& message) {
    const std::optional<RecordHeader> header = ReadRecordHeader(file_);
    if (!header) return std::nullopt;
    if (!header->HasValidLength()) {
        Con_Printf("Demo message (%d) > MAX_MSGLEN (%d)\n", header->length, kMaxReliableMessage);
        return std::nullopt;
    }
    message.resize(header->length);
    if (!IsFinite(header->angles) || !file_.Read(message)) return std::nullopt;
    return header->angles;
}

std::optional<DemoWriter> DemoWriter::Create(const std::string& path, int forced_track) {
    std::optional<platform::File> file = Sys_FileOpenWrite(path);
    if (!file || !file->Write(AsBytes(COM_TempPrintf("%i\n", forced_track)))) return std::nullopt;
    return DemoWriter(std::move(*file));
}

bool DemoWriter::Write(ByteSpan message, Vec3 angles) {
    sizebuf_t record{.maxsize = kRecordHeaderBytes + message.size()};
    SZ_WriteLong(record, static_cast<int>(message.size()));
    for (int axis = 0; axis < 3; ++axis) SZ_WriteFloat(record, angles[axis]);
    SZ_WriteData(record, message);
    return file_.Write(record.data);
}

bool DemoWriter::Finish(bool with_disconnect, Vec3 angles) {
    constexpr uint8_t kDisconnect[] = {svc_disconnect};
    // A failed goodbye skips the flush and makes the whole result false.
    return (!with_disconnect || Write(kDisconnect, angles)) && file_.Flush();
}

bool IsDemoFile(const std::string& path) {
    std::optional<platform::File> opened = Sys_FileOpenRead(path);
    if (!opened) return false;
    FileStream file(std::move(*opened));
    // A savegame begins with a number too, but no text reads as a record's length.
    const std::optional<RecordHeader> header = ReadTrackLine(file) ? ReadRecordHeader(file) : std::nullopt;
    // With "-1" and a newline, the first record's message starts at byte 3 + 16 = 19, so a length
    // of 100 needs a file of at least 119 bytes.
    return header && header->HasValidLength() && file.position() + header->length <= file.size();
}
