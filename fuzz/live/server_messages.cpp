// The layouts of the server's messages, and the names and texts that go into them.
#include "fuzz/live/server_messages.h"

#include "core/cmd.h"
#include "core/cvar.h"
#include "core/text.h"
#include "fuzz/live/arena.h"
#include "net/protocol.h"

namespace {

constexpr int kPlayers = 4;
constexpr int kBusyEntities = 8;

const std::vector<std::string> kModels = {kArenaFile,
                                          "*1",
                                          "progs/brazier.mdl",
                                          "progs/blast.spr",
                                          "progs/wisp.md3",
                                          "progs/warden.md2",
                                          "progs/bolt.mdl",
                                          "progs/fx_lux.mdl",
                                          "progs/fx_laserbeam.mdl",
                                          "progs/fx_infocam.mdl"};
const std::vector<std::string> kSounds = {"game/hum.wav", "game/jump.wav", "missing.wav"};

// Names of files of every kind and of none, names that lead out of the game, and texts with a meaning to the screen.
const std::vector<std::string> kWords = [] {
    std::vector<std::string> words = NumberWords();
    words.insert(words.end(), kModels.begin(), kModels.end());
    words.insert(words.end(), {"arena",
                               "",
                               "*9",
                               "maps/ridge.raw",
                               "gfx/pause.lmp",
                               "gfx/palette.lmp",
                               "progs.dat",
                               "gfx.wad",
                               "progs/wisp_skin.pcx",
                               "pics/a.lmp",
                               "progs",
                               "game/hum.wav",
                               "default.cfg",
                               "../out",
                               "a\\..\\..\\out",
                               "/out",
                               "fov",
                               "menu_1",
                               "a!b",
                               "/A1\n2",
                               "/N99x",
                               "/Ox",
                               "/T",
                               "\1say",
                               "&f9",
                               "&f123 x&r y",
                               "\r",
                               "%s%n%y$",
                               std::string(300, 'w')});
    return words;
}();

std::vector<std::string> commands;
std::vector<std::string> variables;

// A letter stands for each field: see WriteFields.
struct Layout {
    int code;
    std::string_view fields;
};

constexpr Layout kMessages[] = {
    {svc_updatestat, "bl"},
    {svc_setview, "e"},
    {svc_sound, "ubsmp"},
    {svc_time, "f"},
    {svc_print, "t"},
    {svc_setangle, "bbb"},
    {svc_lightstyle, "it"},
    {svc_updatename, "it"},
    {svc_updatefrags, "is"},
    {svc_stopsound, "s"},
    {svc_updatecolors, "ib"},
    {svc_particle, "pbbbbb"},
    {svc_damage, "bbp"},
    {svc_spawnstatic, "mbbbobobob"},
    {svc_spawnbaseline, "embbbobobob"},
    {svc_setpause, "i"},
    {svc_centerprint, "t"},
    {svc_killedmonster, ""},
    {svc_foundsecret, ""},
    {svc_spawnstaticsound, "pmbb"},
    {svc_intermission, ""},
    {svc_finale, "t"},
    {svc_cdtrack, "bb"},
    {svc_sellscreen, ""},
    {svc_cutscene, "t"},
    {svc_showlmp, "ttss"},
    {svc_hidelmp, "t"},
    {svc_skybox, "t"},
    {svc_changefov, "b"},
    {svc_showlmp_anchored, "bttss"},
    {svc_showelement, "bttssbsss"},
    {svc_movelmp, "tbss"},
    {svc_updatelmp, "tt"},
    {svc_spawnstatic_alpha, "mbbbobobobb"},
    {svc_nop, ""},
    {svc_version, "v"},
    {svc_signonnum, "i"},
    {svc_disconnect, ""},
    {svc_serverinfo, "vbbtnn"},
};

std::string_view FieldsOf(TempEntity type) {
    using enum TempEntity;
    switch (type) {
        case Bolt1:
        case Bolt2:
        case Bolt3:
        case Beam:
        case StarBeam: return "epp";
        case CustomBeam: return "eppbt";
        case Explosion2: return "pbb";
        case Snow:
        case Rain: return "pps";
        case RailTrail:
        case Trails: return "ppp";
        case CustomFx: return "pppbbbbbb";
        case StaticFx: return "uppbbbbb";
        case ParticleBlast: return "pppbb";
        default: return "p";
    }
}

// An even number lies in the arena or near it.
void WriteCoord(sizebuf_t& message, Step& step) {
    const int value = step.Short();
    SZ_WriteShort(message, value % 2 == 0 ? value / 16 : value);
}

void WriteNames(sizebuf_t& message, std::span<const std::string> names) {
    for (const std::string& name : names) SZ_WriteString(message, name);
    SZ_WriteByte(message, 0);
}

void WriteAnyNames(sizebuf_t& message, Step& step) {
    std::vector<std::string> names(step.Below(8));
    for (std::string& name : names) name = step.Text(kWords);
    WriteNames(message, names);
}

void WriteFields(sizebuf_t& message, std::string_view fields, Step& step) {
    for (const char field : fields) {
        switch (field) {
            case 'b': SZ_WriteByte(message, step.Byte()); break;
            case 's': SZ_WriteShort(message, step.Short()); break;
            case 'l': WriteFields(message, "ss", step); break;
            case 'f': SZ_WriteFloat(message, step.Float()); break;
            case 't': SZ_WriteString(message, step.Text(kWords)); break;
            case 'o': WriteCoord(message, step); break;
            case 'p': WriteFields(message, "ooo", step); break;
            case 'i': SZ_WriteByte(message, step.Byte() % kPlayers); break;
            case 'm': SZ_WriteByte(message, static_cast<int>(step.Below(kModels.size() + 2))); break;
            case 'u': SZ_WriteByte(message, 1); break;
            case 'e': SZ_WriteShort(message, 1 + step.Byte() % kBusyEntities); break;
            case 'n': WriteAnyNames(message, step); break;
            case 'v': SZ_WriteLong(message, kProtocolVersion); break;
        }
    }
}

// With every field.
void WriteEntityUpdate(sizebuf_t& message, Step& step) {
    constexpr uint32_t kAllBits = kUpdateMore3 - 1;
    for (int shift = 0; shift < 24; shift += 8) SZ_WriteByte(message, static_cast<int>(kAllBits >> shift));
    WriteFields(message, "embbbbobobobffffffb", step);
}

void WriteClientData(sizebuf_t& message, Step& step) {
    SZ_WriteByte(message, svc_clientdata);
    SZ_WriteShort(message, step.Byte() % 2 != 0 ? UINT16_MAX : UINT16_MAX & ~kClientOnGround);
    WriteFields(message, "bbbbbbbblbbmsbbbbbb", step);
}

void WriteTempEntity(sizebuf_t& message, Step& step) {
    const auto type = static_cast<TempEntity>(step.Below(static_cast<size_t>(TempEntity::ParticleBlast) + 1));
    SZ_WriteByte(message, svc_temp_entity);
    SZ_WriteByte(message, static_cast<int>(type));
    WriteFields(message, FieldsOf(type), step);
}

constexpr void (*kWriters[])(sizebuf_t&, Step&) = {WriteEntityUpdate, WriteClientData, WriteTempEntity};

}  // namespace

void WriteArenaSignon(sizebuf_t& message) {
    SZ_WriteByte(message, svc_serverinfo);
    SZ_WriteLong(message, kProtocolVersion);
    SZ_WriteByte(message, kPlayers);
    SZ_WriteByte(message, static_cast<int>(GameType::Deathmatch));
    SZ_WriteString(message, "Arena");
    WriteNames(message, kModels);
    WriteNames(message, kSounds);
    SZ_WriteByte(message, svc_setview);
    SZ_WriteShort(message, 1);
    SZ_WriteByte(message, svc_signonnum);
    SZ_WriteByte(message, kSignonSpawned);
    SZ_WriteByte(message, kUpdateMarker | kUpdateOriginZ);
    SZ_WriteByte(message, 1);
    SZ_WriteCoord(message, 80);
}

size_t ServerMessageKinds() { return std::size(kWriters) + std::size(kMessages); }

void WriteServerMessage(sizebuf_t& message, Step& step) {
    const size_t kind = step.Below(ServerMessageKinds());
    if (kind < std::size(kWriters)) return kWriters[kind](message, step);
    const Layout& layout = kMessages[kind - std::size(kWriters)];
    SZ_WriteByte(message, layout.code);
    WriteFields(message, layout.fields, step);
}

void ListCommandsAndVariables() {
    for (char first = '!'; first <= '~'; ++first) {
        for (std::string& name : Cmd_Matches({&first, 1})) commands.push_back(std::move(name));
    }
    for (const cvar_t* variable : Cvar_All()) variables.push_back(variable->name);
}

std::string AnyCommandLine(Step& step) {
    std::string line = commands[static_cast<uint16_t>(step.Short()) % commands.size()];
    for (int i = 0; i < 8 && !step.AtEnd(); ++i) line += ' ' + Quoted(step.Text(kWords));
    return line;
}

std::string AnySettingLine(Step& step) {
    const std::string& name = step.OneOf(variables);
    return name + ' ' + Quoted(step.Text(kWords));
}
