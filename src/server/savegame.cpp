// The savegame format. A header of one item a line: the version, the comment, the player's 16 spawn parameters, the
// skill, the map, the time and the 64 light styles. Then a block for the globals and one for each entity.
#include "server/savegame.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/host_state.h"
#include "core/text.h"
#include "server/world.h"
#include "vm/edict_text.h"
#include "vm/progs.h"

namespace {

// Writes the running game as text and brings such a text back in two stages. SV_ParseSavegame
// checks the header and splits the rest into blocks, and the Savegame it returns is valid only
// while the caller's text lives. SV_RestoreSavegame then spawns the map afresh and lays the saved
// state over it. Header lines carry no labels, so SV_WriteSavegame and SV_ParseSavegame must keep
// the same order.
constexpr int kSavegameVersion = 5;
constexpr size_t kCommentLength = 39;
constexpr size_t kKillsColumn = 22;
constexpr size_t kFewestEntities = 2;  // The world and the player.
constexpr char kNormalLight[] = "m";

// Once a line is missing or is not the number that it should be, ok() stays false.
class HeaderReader {
public:
    explicit HeaderReader(std::string_view text) : text_(text) {}

    bool ok() const { return ok_; }
    std::string_view rest() const { return text_; }

    std::string_view Line() {
        const size_t end = text_.find('\n');
        // A last line without a line break counts as missing, which is how a cut text shows.
        if (end == std::string_view::npos) {
            ok_ = false;
            return {};
        }
        std::string_view line = text_.substr(0, end);
        text_.remove_prefix(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

    float Number() {
        const std::optional<float> number = ParseFloat(Line());
        ok_ = ok_ && number;
        // A bad line yields 0 and reading goes on, so a caller can read many items and test ok()
        // once.
        return number.value_or(0);
    }

private:
    std::string_view text_;
    bool ok_ = true;
};

// The return type converts to every std::optional, so functions with different results can share
// `return Refuse(...)`.
std::nullopt_t Refuse(const char* reason) {
    Con_Printf("ERROR: %s\n", reason);
    return std::nullopt;
}

std::optional<std::vector<std::string_view>> SplitBlocks(std::string_view text) {
    std::vector<std::string_view> blocks;
    while (const std::optional<std::string_view> token = COM_ParseToken(text)) {
        if (*token != "{") return Refuse("First token isn't a brace");
        // The view runs to the end of the whole text, not to the closing brace, so whoever parses
        // a block must stop at that brace.
        blocks.push_back(text);
        const std::optional<std::string_view> rest = ED_SkipBlock(text);
        if (!rest) return Refuse("the savegame is cut short or damaged.");
        text = *rest;
    }
    return blocks;
}

void RestoreEntity(edict_t& entity, std::string_view block) {
    // Read before ED_ClearFields wipes it; the comparison below needs the class that the map
    // spawned here.
    const std::string_view spawned_class = entity.free ? "" : entity.classname();
    ED_ClearFields(entity);
    entity.free = false;
    ED_ParseEdict(block, entity);

    // The format has no place for the special kind. It holds where the slot is still what the map put there.
    if (entity.classname() != spawned_class) entity.special_kind = SpecialKind::None;
    SV_LinkEdict(entity, false);
}

void RestoreEntities(const std::vector<std::string_view>& blocks) {
    for (edict_t& entity : pr_edicts.in_use()) {
        // Entities leave the area tree before their fields are overwritten; RestoreEntity links
        // them again by their restored position.
        SV_UnlinkEdict(entity);
        if (entity.number >= std::ssize(blocks)) ED_ResetRecord(entity);
    }
    // The world and each client slot keep an entity even when the savegame has fewer: with 4 slots
    // the count is at least 5.
    pr_edicts.count = std::max(static_cast<int>(blocks.size()), svs.maxclients + 1);
    for (size_t number = 0; number < blocks.size(); number++) RestoreEntity(pr_edicts.records[number], blocks[number]);
}

}  // namespace

// The kills are written over the name, so the tail of a long name shows after them.
std::string SV_SavegameComment(std::string_view level_name, int kills, int total_monsters) {
    std::string comment(level_name.substr(0, kCommentLength));
    // Padding to 39 first makes column 22 exist even for a short name.
    comment.resize(kCommentLength, ' ');
    const std::string kills_text = COM_TempPrintf("kills:%3i/%3i", kills, total_monsters);
    comment.replace(kKillsColumn, kills_text.size(), kills_text);
    // Only 17 characters fit from column 22 on, so a longer kills text would have made the comment
    // grow.
    comment.resize(kCommentLength);
    // Control characters go as well as spaces, since a line break in a level name would shift the
    // header's later lines. The unsigned type keeps bytes above 127 from counting as negative.
    std::replace_if(comment.begin(), comment.end(), [](unsigned char c) { return c <= ' '; }, '_');
    return comment;
}

std::string SV_WriteSavegame(std::string_view comment) {
    PR_SelectProgset(pr_progs);
    std::string text = COM_TempPrintf("%i\n%s\n", kSavegameVersion, std::string(comment).c_str());
    for (const float parm : svs.slots[0].spawn_parms) text += COM_TempPrintf("%f\n", parm);
    text += COM_TempPrintf("%d\n%s\n%f\n", current_skill, sv.name.c_str(), sv.time);
    for (const std::optional<std::string>& style : sv.lightstyles) {
        std::string line = style.value_or(kNormalLight);
        // A line break inside a style would be read back as two styles.
        std::replace(line.begin(), line.end(), '\n', ' ');
        text += line + "\n";
    }

    ED_WriteGlobals(text);
    for (const edict_t& entity : pr_edicts.in_use()) ED_Write(text, entity);
    return text;
}

bool SV_LooksLikeSavegame(std::string_view text) {
    HeaderReader header(text);
    return header.Number() == kSavegameVersion && header.Line().size() == kCommentLength;
}

std::optional<Savegame> SV_ParseSavegame(std::string_view text) {
    HeaderReader header(text);
    const int version = ToInt(header.Number());
    // A first line that is no number is left to the check of the whole header below.
    if (header.ok() && version != kSavegameVersion) {
        Con_Printf("Savegame is version %i, not %i\n", version, kSavegameVersion);
        return std::nullopt;
    }

    Savegame savegame;
    header.Line();
    for (float& parm : savegame.spawn_parms) parm = header.Number();
    savegame.skill = ToInt(header.Number() + 0.1);
    savegame.map = header.Line();
    savegame.time = header.Number();
    for (std::string_view& style : savegame.lightstyles) style = header.Line();
    // One test covers all the reads above. A time that parses but is infinite or not a number
    // would otherwise reach the server's clock.
    if (!header.ok() || !std::isfinite(savegame.time)) return Refuse("the savegame's header is damaged.");

    const auto blocks = SplitBlocks(header.rest());
    if (!blocks) return std::nullopt;
    if (blocks->size() < 1 + kFewestEntities) return Refuse("the savegame is cut short or damaged.");
    // RestoreEntities uses a block's place as its record number, so the count has to be limited
    // here. The extra 1 is the globals' block.
    if (blocks->size() > 1 + kMaxEdicts) return Refuse("the savegame has too many entities.");
    savegame.globals = blocks->front();
    savegame.entities.assign(blocks->begin() + 1, blocks->end());
    return savegame;
}

bool SV_RestoreSavegame(const Savegame& savegame) {
    // Set before the spawn, because SettleGameRules takes the running skill from this variable.
    Cvar_SetValue(skill, static_cast<float>(savegame.skill));
    // A bad map name is refused while the old game still stands; a later failure has already shut
    // the server down.
    if (!SpawnServer(std::string(savegame.map))) return false;

    sv.paused = true;
    sv.loadgame = true;
    // The spawn resets sv and starts its own clock, so saved values can only be put in after it.
    sv.time = savegame.time;
    svs.slots[0].spawn_parms = savegame.spawn_parms;
    std::copy(savegame.lightstyles.begin(), savegame.lightstyles.end(), sv.lightstyles.begin());
    ED_ParseGlobals(savegame.globals);
    RestoreEntities(savegame.entities);

    pr_globals.time() = savegame.time;
    pr_globals.set_self(pr_edicts.world());
    pr_globals.set_other(pr_edicts.world());
    PR_CallProgsetFunction("RestoreGame", pr_progs);
    return true;
}
