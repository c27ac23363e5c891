// Builtins that show, move, change and hide pictures on the screen of every client, or of one.
#include "server/builtins/draft.h"
#include "server/builtins/groups.h"

namespace {

using Text = std::string_view;

// The offset is added before the conversion to a whole number. The result is a Short because a
// screen coordinate can exceed what a byte holds.
Draft::Short Coordinate(float value, bool centered) { return {ToInt(centered ? value + kHudCenterOffset : value)}; }
Draft::Short X(float x, int anchor) { return Coordinate(x, CentersX(static_cast<HudAnchor>(anchor))); }
Draft::Short Y(float y, int anchor) { return Coordinate(y, CentersY(static_cast<HudAnchor>(anchor))); }

// The fields go out in the order given, and that order is the message format: here the anchor
// precedes the tag, while in MovePicture it follows it. The Draft returned keeps its bytes in a
// buffer that all drafts share, so it must be sent before another is composed.
Draft ShowPicture(Text tag, Text picture, float x, float y, int anchor) {
    return Draft(svc_showlmp_anchored, anchor, tag, picture, X(x, anchor), Y(y, anchor));
}
Draft HidePicture(Text tag) { return Draft(svc_hidelmp, tag); }
Draft MovePicture(Text tag, float x, float y, int anchor) {
    return Draft(svc_movelmp, tag, anchor, X(x, anchor), Y(y, anchor));
}
Draft ChangePicture(Text tag, Text picture) { return Draft(svc_updatelmp, tag, picture); }

// The two builtins of one message. The second takes the client as a further parameter.
template <auto kCompose>
struct Picture;

// The parameter list is taken from the composing function, so both builtins follow when its
// signature changes.
template <typename... Parms, Draft (*kCompose)(Parms...)>
struct Picture<kCompose> {
    static void ToAll(Parms... parms) { kCompose(parms...).Broadcast(); }

    static void ToOne(Parms... parms, const edict_t& player) {
        // This test comes first, so without room nothing is composed and `player` is not even
        // looked at.
        if (!SV_DatagramHasRoom()) return;
        client_t* const client = SV_ClientOf(player);
        if (!client) PR_ProgramError("WriteDest: not a client");
        kCompose(parms...).SendTo(*client);
    }
};

// Rows 108 to 111 repeat the messages of 104 to 107 in the same order, for one client.
constexpr BuiltinRow kRows[] = {
    {104, ServerBuiltin<Picture<ShowPicture>::ToAll>}, {105, ServerBuiltin<Picture<HidePicture>::ToAll>},
    {106, ServerBuiltin<Picture<MovePicture>::ToAll>}, {107, ServerBuiltin<Picture<ChangePicture>::ToAll>},
    {108, ServerBuiltin<Picture<ShowPicture>::ToOne>}, {109, ServerBuiltin<Picture<HidePicture>::ToOne>},
    {110, ServerBuiltin<Picture<MovePicture>::ToOne>}, {111, ServerBuiltin<Picture<ChangePicture>::ToOne>},
};

}  // namespace

void SV_RegisterHudBuiltins() { PR_RegisterBuiltins(kRows); }
