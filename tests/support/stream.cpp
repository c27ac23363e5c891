/*
 * Cuts a byte stream into messages with the help of tables that spell out each message's fields as
 * letters. The constructor does all the reading: a first byte with kUpdateMarker set begins an
 * entity update, which goes into a map by entity, and any other is a message code, whose message
 * joins a list in order of arrival. Numbers of every type end up as floats. A read past the end is
 * noticed after the loop, so a stream that was cut short never becomes an object.
 */
#include "tests/support/stream.h"

#include <stdexcept>

#include "core/message.h"

namespace {

// b byte, c char, s short, l long, f float, o coord, a angle, t text, n texts up to an empty one.
const std::map<int, std::string> kLayouts = {
    {svc_nop, ""},
    {svc_disconnect, ""},
    {svc_updatestat, "bl"},
    {svc_setview, "s"},
    {svc_time, "f"},
    {svc_print, "t"},
    {svc_stufftext, "t"},
    {svc_setangle, "aaa"},
    {svc_serverinfo, "lbbtnn"},
    {svc_lightstyle, "bt"},
    {svc_updatename, "bt"},
    {svc_updatefrags, "bs"},
    {svc_updatecolors, "bb"},
    {svc_particle, "ooocccbb"},
    {svc_damage, "bbooo"},
    {svc_spawnstatic, "bbbboaoaoa"},
    {svc_spawnbaseline, "sbbbboaoaoa"},
    {svc_temp_entity, "booo"},  // Only the types that have nothing but a position.
    {svc_killedmonster, ""},
    {svc_intermission, ""},
    {svc_setpause, "b"},
    {svc_signonnum, "b"},
    {svc_centerprint, "t"},
    {svc_spawnstaticsound, "ooobbb"},
    {svc_cdtrack, "bb"},
    {svc_rexec, "t"},
    {svc_spawnstatic_alpha, "bbbboaoaoab"},
};

// A bit of 0 marks a field that is always there.
struct Field {
    uint32_t bit;
    const char* layout;
};

// The order is that of the bytes. With only kSoundVolume set, the numbers are the bits, the volume
// and the five of "sbooo"; an index into them therefore depends on the bits.
constexpr Field kSoundFields[] = {{kSoundVolume, "b"}, {kSoundAttenuation, "b"}, {0, "sbooo"}};

// With no bits set, nine numbers remain: the bits, the long, the short and six bytes.
constexpr Field kClientFields[] = {
    {kClientViewHeight, "c"},
    {kClientIdealPitch, "c"},
    {kClientPunchPitch, "c"},
    {kClientVelocityX, "c"},
    {kClientPunchYaw, "c"},
    {kClientVelocityY, "c"},
    {kClientPunchRoll, "c"},
    {kClientVelocityZ, "c"},
    {0, "l"},
    {kClientWeaponFrame, "b"},
    {kClientArmor, "b"},
    {kClientWeaponModel, "b"},
    {0, "sbbbbbb"},
};

// Here each entry needs a bit and a layout of one letter, because the constructor tests the bit
// alone and reads only the first letter.
constexpr Field kUpdateFields[] = {
    {kUpdateModel, "b"},    {kUpdateFrame, "b"},     {kUpdateColormap, "b"}, {kUpdateSkin, "b"},
    {kUpdateEffects, "b"},  {kUpdateOriginX, "o"},   {kUpdatePitch, "a"},    {kUpdateOriginY, "o"},
    {kUpdateYaw, "a"},      {kUpdateOriginZ, "o"},   {kUpdateRoll, "a"},     {kUpdateAlpha, "f"},
    {kUpdateScale, "f"},    {kUpdateGlowSize, "f"},  {kUpdateGlowRed, "f"},  {kUpdateGlowGreen, "f"},
    {kUpdateGlowBlue, "f"}, {kUpdateFrameHigh, "b"},
};

float ReadNumber(ByteReader& in, char type) {
    switch (type) {
        case 'b': return in.U8();
        case 'c': return in.I8();
        case 's': return in.I16();
        // A float holds whole numbers exactly up to 2^24; larger ones may be rounded.
        case 'l': return static_cast<float>(in.I32());
        case 'o': return SZ_ReadCoord(in);
        case 'a': return SZ_ReadAngle(in);
        default: return in.F32();
    }
}

void ReadFields(ByteReader& in, std::string_view layout, Stream::Message& message) {
    for (const char type : layout) {
        if (type != 't' && type != 'n') {
            message.numbers.push_back(ReadNumber(in, type));
            continue;
        }
        // The empty text that ends a list is kept too, so the two lists of svc_serverinfo can be
        // told apart: "a", "b", "" is three texts.
        do {
            message.texts.push_back(SZ_ReadString(in));
        } while (type == 'n' && !message.texts.back().empty());
    }
}

void ReadOptionalFields(ByteReader& in, std::span<const Field> fields, uint32_t bits, Stream::Message& message) {
    message.numbers.push_back(static_cast<float>(bits));
    for (const Field& field : fields) {
        if (field.bit == 0 || bits & field.bit) ReadFields(in, field.layout, message);
    }
}

Stream::Message ReadMessage(ByteReader& in, int code) {
    Stream::Message message{code};
    if (code == svc_sound) {
        ReadOptionalFields(in, kSoundFields, in.U8(), message);
    } else if (code == svc_clientdata) {
        ReadOptionalFields(in, kClientFields, in.U16(), message);
    } else {
        // An unknown code makes at() throw. Its length is unknown as well, so there would be no
        // finding the next message.
        ReadFields(in, kLayouts.at(code), message);
    }
    return message;
}

}  // namespace

Stream::Stream(ByteSpan bytes) {
    ByteReader in(bytes);
    while (in.ok() && in.remaining() > 0) {
        // Either a message code or the lowest eight bits of an update.
        uint32_t bits = in.U8();
        if (!(bits & kUpdateMarker)) {
            messages.push_back(ReadMessage(in, static_cast<int>(bits)));
            continue;
        }
        // The second byte has to be merged before kUpdateMore2 is tested, as each further byte
        // extends the same set of bits: a second byte of 0x02 adds 0x0200.
        if (bits & kUpdateMore1) bits |= in.U8() << 8;
        if (bits & kUpdateMore2) bits |= in.U8() << 16;
        // Several updates of one entity share an entry: later values replace earlier ones, and
        // fields that are not sent again stay. An update without fields still leaves an entry.
        Update& update = updates[bits & kUpdateLongEntity ? in.I16() : in.U8()];
        for (const Field& field : kUpdateFields) {
            if (bits & field.bit) update[UpdateBit{field.bit}] = ReadNumber(in, field.layout[0]);
        }
    }
    if (!in.ok()) throw std::runtime_error("the stream ends in the middle of a message");
}

std::vector<Stream::Numbers> Stream::All(ServerCode code) const {
    std::vector<Numbers> found;
    for (const Message& message : messages) {
        if (message.code == code) found.push_back(message.numbers);
    }
    return found;
}

// Nothing is put between the texts, so a line that was printed in pieces, "a" and then "b\n", is
// found as "ab\n".
std::string Stream::Text(ServerCode code) const {
    std::string joined;
    for (const Message& message : messages) {
        if (message.code != code) continue;
        for (const std::string& text : message.texts) joined += text;
    }
    return joined;
}
