/*
 * Draws frags, player colours and level statistics for the bar, the ranking tables and the
 * intermission. The player lists all start from Sbar_SortPlayers, which returns pointers into
 * cl.scores. Sbar_ViewingPlayer points into the same array, so the viewer's row is found by
 * comparing addresses. The lists are made anew for each drawing and are not kept, as the scores
 * behind them can change.
 */
#include "ui/hud/scores.h"

#include <algorithm>
#include <vector>

#include "core/math.h"
#include "core/player_colors.h"
#include "core/text.h"
#include "scene/screen_state.h"
#include "ui/hud/bar_drawing.h"
#include "ui/hud/status_bar.h"

namespace {

constexpr int kLeftBracketGlyph = 16;
constexpr int kRightBracketGlyph = 17;
constexpr int kPointerGlyph = 12;

// Players with the same frags keep their order.
std::vector<const scoreboard_t*> Sbar_SortPlayers() {
    std::vector<const scoreboard_t*> players;
    for (const scoreboard_t& player : cl.scores) {
        // A slot with an empty name has no player in it.
        if (player.name[0] != '\0') players.push_back(&player);
    }
    std::stable_sort(players.begin(), players.end(), [](const auto* a, const auto* b) { return a->frags > b->frags; });
    return players;
}

// A null viewer matches nobody, so no brackets are drawn then.
void MarkIfViewer(const scoreboard_t* player, int left, int right, int y) {
    if (player != Sbar_ViewingPlayer()) return;
    Draw_Char(left, y, kLeftBracketGlyph);
    Draw_Char(right, y, kRightBracketGlyph);
}

void DrawCentered(int y, std::string_view path) {
    if (const pic_t* const picture = Draw_CachePic(path)) Draw_Pic((vid.width - picture->width) / 2, y, picture);
}

// Splits seconds for display: 754 gives 12 minutes, tens 3 and units 4. The units need no % 60
// first, as 60 is a multiple of 10. Negative times show as zero.
struct Clock {
    explicit Clock(int total_seconds)
        : minutes(std::max(total_seconds, 0) / 60),
          tens(std::max(total_seconds, 0) % 60 / 10),
          units(std::max(total_seconds, 0) % 10) {}

    int minutes;
    int tens;
    int units;
};

void DrawTally(int x, int y, Stat found, Stat total) {
    Sbar_DrawOverlayNumber(x, y, cl.stats[found], 3);
    // Three big digits take 3 * 24 = 72 pixels, so the slash follows them directly.
    Draw_Pic(x + 72, y, bar_pictures.slash);
    Sbar_DrawOverlayNumber(x + 80, y, cl.stats[total], 3);
}

}  // namespace

const scoreboard_t* Sbar_ViewingPlayer() {
    // Players are entities 1 and up, each one place earlier in the array, so the range has to be
    // checked before indexing.
    return cl.viewentity >= 1 && cl.viewentity <= std::ssize(cl.scores) ? &cl.scores[cl.viewentity - 1] : nullptr;
}

void Sbar_FillColors(int x, int y, int width, int shirt_height, int trousers_height, const scoreboard_t& player) {
    // Each colour is a ramp of sixteen palette entries, and this is its middle.
    const auto shade = [](int color) { return (color & kColorMask) * 16 + 8; };
    // The mask in `shade` leaves one colour of the packed pair, which is why the trousers can pass
    // the whole value. A masked 4 gives palette entry 4 * 16 + 8 = 72.
    Draw_FillPaletteColor(x, y, width, shirt_height, shade(ShirtColor(player.colors)));
    Draw_FillPaletteColor(x, y + shirt_height, width, trousers_height, shade(player.colors));
}

void Sbar_DrawFragStrip() {
    std::vector<const scoreboard_t*> players = Sbar_SortPlayers();
    // The minimum matters: resizing to a plain 4 would fill a shorter list with null pointers,
    // which the loop reads through.
    players.resize(std::min<size_t>(players.size(), 4));

    int x = Sbar_Left() + 194;
    const int y = Sbar_Top() - kBarHeight;
    for (const scoreboard_t* const player : players) {
        // The colours go first so that the number and the brackets lie on top of them.
        Sbar_FillColors(x, y + 1, 28, 4, 3, *player);
        Sbar_DrawSmallNumber(x + 2, y, player->frags);
        MarkIfViewer(player, x - 4, x + 24, y);
        x += 32;
    }
}

void Sbar_DrawLevelStatistics() {
    const Clock time(ToInt(cl.time));
    Sbar_DrawBarString(8, 4,
                       COM_TempPrintf("Monsters:%3i /%3i", cl.stats[kStatMonsters], cl.stats[kStatTotalMonsters]));
    Sbar_DrawBarString(8, 12, COM_TempPrintf("Secrets :%3i /%3i", cl.stats[kStatSecrets], cl.stats[kStatTotalSecrets]));
    Sbar_DrawBarString(184, 4, COM_TempPrintf("Time :%3i:%i%i", time.minutes, time.tens, time.units));
    // Centres the name on x 232 by moving it left four pixels per character: ten characters start
    // at 192.
    Sbar_DrawBarString(232 - 4 * static_cast<int>(cl.levelname.size()), 12, cl.levelname);
}

void Sbar_DrawRanking() {
    DrawCentered(8, "gfx/ranking.lmp");
    // Centred on the screen whatever the game type. Sbar_Left would not do, since it is 0 in
    // deathmatch.
    const int x = (vid.width - kBarWidth) / 2 + 80;
    int y = 40;
    for (const scoreboard_t* const player : Sbar_SortPlayers()) {
        Sbar_FillColors(x, y, 40, 4, 4, *player);
        Sbar_DrawSmallNumber(x + 8, y, player->frags);
        if (player == Sbar_ViewingPlayer()) Draw_Char(x - 8, y, kPointerGlyph);
        Draw_String(x + 64, y, player->name.data());
        y += 10;
    }
}

void Sbar_DrawSideRanking() {
    // Needs room to the right of the bar, and at least the main strip's height.
    if (vid.width < 512 || scr.status_bar_lines < kBarHeight) return;
    const std::vector<const scoreboard_t*> players = Sbar_SortPlayers();
    const int count = static_cast<int>(players.size());
    const int lines = scr.status_bar_lines / kGlyphSize;

    // A viewer who is not in the list gives a place equal to the count, and the rows then start
    // from the top.
    const int place =
        static_cast<int>(std::find(players.begin(), players.end(), Sbar_ViewingPlayer()) - players.begin());
    // Puts the viewer near the middle without running off either end. With 12 players, 6 lines and
    // the viewer at index 5, it starts at min(5 - 3, 12 - 6) = 2. With fewer players than lines,
    // the outer maximum brings it back to 0.
    int row = place == count ? 0 : std::max(std::min(place - lines / 2, count - lines), 0);

    // Leaves out Sbar_Left, which holds because Sbar_Draw calls this in deathmatch alone, where
    // the bar starts at 0.
    constexpr int kX = kBarWidth + 4;
    for (int y = vid.height - scr.status_bar_lines; row < count && y < vid.height - kGlyphSize; y += kGlyphSize) {
        const scoreboard_t* const player = players[row++];
        Sbar_FillColors(kX, y + 1, 40, 3, 4, *player);
        Sbar_DrawSmallNumber(kX + 8, y, player->frags);
        MarkIfViewer(player, kX, kX + 32, y);
        Draw_String(kX + 48, y, player->name.data());
    }
}

void Sbar_IntermissionOverlay() {
    if (cl.gametype == GameType::Deathmatch) return Sbar_DrawRanking();

    const int x = vid.width / 2;
    const int y = vid.height / 2;
    Draw_Pic(x - 94, y - 96, Draw_CachePic("gfx/complete.lmp"));
    Draw_Pic(x - 160, y - 64, Draw_CachePic("gfx/inter.lmp"));

    // Uses the stored completion time; the running clock serves the level statistics.
    const Clock time(cl.completed_time);
    // The minutes fill 72 pixels from x, and the colon follows at 74. Tens and units are drawn
    // apart, so a zero in the tens place still shows.
    Sbar_DrawOverlayNumber(x, y - 56, time.minutes, 3);
    Draw_Pic(x + 74, y - 56, bar_pictures.colon);
    Sbar_DrawOverlayNumber(x + 86, y - 56, time.tens, 1);
    Sbar_DrawOverlayNumber(x + 106, y - 56, time.units, 1);
    DrawTally(x, y - 16, kStatSecrets, kStatTotalSecrets);
    DrawTally(x, y + 24, kStatMonsters, kStatTotalMonsters);
}

void Sbar_FinaleOverlay() { DrawCentered(16, "gfx/finale.lmp"); }
