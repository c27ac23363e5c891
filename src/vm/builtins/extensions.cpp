// The extensions that game logic may ask about, and the slots that it may call although they do nothing.
#include "core/cvar.h"
#include "core/text.h"
#include "vm/builtins.h"
#include "vm/builtins/groups.h"

cvar_t pr_checkextension{"pr_checkextension", "1"};

const std::string_view kExtensionNames =
    "HZ_DLIGHTS HZ_RAIN HZ_SNOW HZ_RAILTRAIL HZ_PLASMA HZ_SLOWMO DP_ENT_ALPHA DP_ENT_SCALE DP_ENT_GLOW DP_GFX_FOG "
    "DP_MONSTERWALK DP_MOVETYPEBOUNCEMISSILE DP_MOVETYPEFOLLOW DP_INPUTBUTTONS DP_REGISTERCVAR DP_SOLIDCORPSE "
    "DP_ZARNU2_MODEL DP_V30_MAP DP_SV_DRAWONLYTOCLIENT DP_SV_NODRAWTOCLIENT DP_SV_SLOWMO DP_ZC_FINDCHAIN "
    "DP_ZC_FINDCHAINFLOAT DP_ZC_VECTORVECTORS DP_CL_LOADSKY DP_GFX_SKYBOX DP_GFX_EXTERNALTEXTURES DP_ZARNU2_MODEL "
    "DP_ZARNU3_MODEL DP_SV_SLOWMO TW_SV_STEPCONTROL NEH_RESTOREGAME YSK_MD3_MODEL YSK_EF_EXTRA YSK_EF2_EXTRA "
    "YSK_EF3_EXTRA YSK_MOVMAGNETIC YSK_MOVMAGNETICFOLLOW YSK_MOVRELATIVESTATIC YSK_MOD_PROGS YSK_AUTORAIN "
    "YSK_AUTOZING YSK_AUTOSNOW YSK_AUTOLIGHTDAY YSK_AUTOLAVA YSK_AUTOFLUOR YSK_AUTOFOGWATER YSK_AUTOFOOT YSK_BOB2 "
    "YSK_STATICFX YSK_MODPREDATOR YSK_KPAKLOAD YSK_MAPMODELS YSK_THEMEFOLDER YSK_SVSKY YSK_MENU_MISC2 YSK_STEPSIZE "
    "YSK_AUTOANIMATION YSK_AUTOVANISH YSK_TE_PARTICLEBLAST YSK_TE_IMPLOSIONFX YSK_TE_STATICFOG YSK_TE_LIGHTNINGX "
    "YSK_TE_LIGHTNING4 YSK_TE_TRAILS YSK_TE_ALIENEXPLOSION YSK_TE_EXPLOSIONSMALL3 YSK_TE_EXPLOSIONSMALL2 "
    "YSK_TE_EXPLOSIONSMALL YSK_TE_CUSTOMFX YSK_SHOWLMP2 YSK_SHOWLMP3 YSK_STATCOUNT YSK_HUDMANAGER YSK_ZONEFOGS "
    "YSK_LOCALMENUS1 YSK_LOCALMENUS2 YSK_SUN";

namespace {

// Any name that begins with the text will do.
bool PF_CheckExtension(std::string_view name) {
    std::string_view rest = kExtensionNames;
    while (const std::optional<std::string_view> extension = COM_ParseToken(rest)) {
        if (StartsWithNoCase(*extension, name)) return true;
    }
    return false;
}

// Only there for tools that collect the files a game needs.
string_t PF_PrecacheFile(string_t name) { return name; }

constexpr BuiltinRow kRows[] = {
    {68, Builtin<PF_PrecacheFile>},
    {77, Builtin<PF_PrecacheFile>},
    {99, Builtin<PF_CheckExtension>},
};

struct SlotRange {
    int first;
    int last;
};

constexpr SlotRange kEmptySlots[] = {{405, 417}, {430, 430}, {433, 433}};

// The client's layers fill these. A dedicated server runs the same game logic, with nobody to show anything to.
constexpr SlotRange kClientSlots[] = {{117, 118}, {121, 173}, {177, 177}, {181, 183}};

void Fill(std::span<const SlotRange> ranges, builtin_t function) {
    for (const auto [first, last] : ranges) {
        for (int slot = first; slot <= last; slot++) pr_builtins[slot] = function;
    }
}

}  // namespace

void PR_RegisterExtensionBuiltins() {
    PR_RegisterBuiltins(kRows);
    Fill(kEmptySlots, [] {});
    Fill(kClientSlots, [] { PR_Return(0); });
}
