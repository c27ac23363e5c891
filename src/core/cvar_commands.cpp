// Variables double as the registers of a small scripting language, in which menus and aliases compute. These commands
// store their results directly, without the side effects of Cvar_Set; the arithmetic ones leave a copy in "temp2".
#include "core/cvar_commands.h"

#include <algorithm>
#include <utility>

#include "core/cmd.h"
#include "core/console.h"
#include "core/text.h"

namespace {

// The variable that an argument names. Null, and a console line, when there is none.
cvar_t* Operand(int argument) {
    cvar_t* const variable = Cvar_FindVar(Cmd_Argv(argument));
    if (!variable) Con_Printf("'%s' or not found\n", Cmd_Argv(argument).c_str());
    return variable;
}

// An argument that is missing or no number gives the fallback.
float Number(int argument, float fallback = 0) { return ParseFloat(Cmd_Argv(argument)).value_or(fallback); }

// These take the variable that an argument names, or else the argument itself.
float ValueOrNumber(int argument) {
    const cvar_t* const variable = Cvar_FindVar(Cmd_Argv(argument));
    // A variable's name wins over a number, so a variable called "5" would be read in place of the
    // literal 5.
    return variable ? variable->value : Number(argument);
}

const std::string& TextOrLiteral(int argument) {
    const cvar_t* const variable = Cvar_FindVar(Cmd_Argv(argument));
    return variable ? variable->string : Cmd_Argv(argument);
}

void StoreResult(const cvar_t& variable, const std::string& text) {
    // Cvar_Store finds the variable again by name and clears its link, so arithmetic on a linked
    // variable also unlinks it. "temp2" is made on first use.
    Cvar_Store(variable.name, text);
    Cvar_Store("temp2", text);
}

void StoreInteger(const cvar_t& variable, int value) { StoreResult(variable, std::to_string(value)); }
void StoreFloat(const cvar_t& variable, float value) { StoreResult(variable, COM_TempPrintf("%f", value)); }

// The line still ends at a semicolon outside quotes, so in "# note; inc x" the second command
// runs.
void Ignore_f() {}

void DevEcho_f() {
    for (int i = 1; i < Cmd_Argc(); ++i) Con_DevPrintf("%s ", Cmd_Argv(i).c_str());
    Con_DevPrintf("\n");
}

bool AcceptsInfoValue(std::string_view text) {
    if (text.find_first_of("\\\";") == std::string_view::npos) return true;
    Con_Printf("invalid info cvar value\n");
    return false;
}

void SetPlain(const std::string& name, const std::string& text) {
    cvar_t* const existing = Cvar_FindVar(name);
    if (!existing) {
        // Marked so that config.cfg makes the variable again with "set"; with no room for it there
        // is nothing to mark.
        if (cvar_t* const made = Cvar_Store(name, text)) made->flags.set(CvarFlag::User);
        return;
    }
    if (existing->flags.has({CvarFlag::Archive, CvarFlag::Server}) && !AcceptsInfoValue(text)) return;
    if (existing->string == text) return;

    // Unlike a store, this leaves the link alone.
    cvar_t* const link = existing->link;
    // The variable exists, so Cvar_Store cannot come back with null here.
    Cvar_Store(name, text)->link = link;
}

void Set_f() {
    const std::string& name = Cmd_Argv(1);
    const std::string& text = Cmd_Argv(2);
    if (Cmd_Argc() == 3) return SetPlain(name, text);
    if (Cmd_Argc() != 4) return Con_Printf("usage: set <variable> <value> [a / s]\n");

    if (Cmd_Argv(3) != "a" && Cmd_Argv(3) != "s") return Con_Printf("flags can only be 'a' or 's'\n");
    const CvarFlag flag = Cmd_Argv(3) == "a" ? CvarFlag::Archive : CvarFlag::Server;
    if (flag == CvarFlag::Server && !Cvar_FindVar(name) && !AcceptsInfoValue(text)) return;
    // The flag joins any that the variable already has. Unlike the form with three words, this one
    // stores even an equal text and drops the link.
    if (cvar_t* const variable = Cvar_Store(name, text)) variable->flags.set(flag);
}

void Step(const char* usage, float (*next)(float)) {
    if (Cmd_Argc() != 2) return Con_Print(usage);
    const cvar_t* const variable = Cvar_FindVar(Cmd_Argv(1));
    if (!variable) return Con_Printf("'%s' not found\n", Cmd_Argv(1).c_str());
    StoreInteger(*variable, ToInt(next(variable->value)));
}

void Inc_f() {
    Step("usage: inc <variable>\n", [](float value) { return value + 1; });
}
void Dec_f() {
    // Only an exact 0 stays put; -1 goes on to -2.
    Step("usage: dec <variable>\n", [](float value) { return value == 0 ? 0 : value - 1; });
}

// The variable of the first argument, when the line has between `fewest` and `most` words; else a console line.
cvar_t* Destination(int fewest, int most, const char* usage) {
    // The command's own name counts as a word, so "add x 1" has three. A missing variable gets
    // Operand's message instead of the usage, and both cases return null.
    if (Cmd_Argc() >= fewest && Cmd_Argc() <= most) return Operand(1);
    Con_Print(usage);
    return nullptr;
}

constexpr int kAnyNumber = std::numeric_limits<int>::max();

void Mov_f() {
    const cvar_t* const dst = Destination(3, 3, "usage: mov <dst> <src>\n");
    // The second operand is looked up only once the first is found, so one failure prints one
    // line. It must be a variable: "mov x 5" fails unless one is called "5".
    if (const cvar_t* const src = dst ? Operand(2) : nullptr) StoreInteger(*dst, src->integer());
}

void Add_f() {
    if (const cvar_t* const dst = Destination(3, 3, "usage: add <dst> <src>\n")) {
        // With x at 2, "add x 0.5" stores "2.500000" in x and in "temp2".
        StoreFloat(*dst, dst->value + ValueOrNumber(2));
    }
}

void Mul_f() {
    const cvar_t* const dst = Destination(3, 3,
                                          "usage: mul <dst> <src>\n"
                                          "       mul <dst> <value>\n"
                                          " will be <dst> = <dst> * <src> \n");
    if (dst) StoreFloat(*dst, dst->value * ValueOrNumber(2));
}

void Bound_f() {
    const cvar_t* const dst = Destination(2, kAnyNumber,
                                          "usage: bound <cvar> <min> <max>\n"
                                          "       bound <cvar> <min>\n"
                                          "       bound <cvar>\n"
                                          " Default <max> is 8192, default <min> is 0\n");
    if (!dst) return;
    // Missing limits fall back to 0 and 8192. They are read as numbers only, so the name of a
    // variable does not stand for its value here.
    const float min = Number(2, 0);
    const float max = Number(3, 8192);
    // The lower limit is tested first, which settles limits given in reverse: "bound x 10 5" turns
    // 3 into 10 and 20 into 5.
    StoreFloat(*dst, dst->value < min ? min : std::min(dst->value, max));
}

// The mask keeps the shift within 0 to 31: bit 33 acts as bit 1 and gives 2, and bit -1 acts as
// bit 31. Text that does not parse means bit 0.
int BitOfArgument() { return static_cast<int>(1u << (ParseInt(Cmd_Argv(2)).value_or(0) & 31)); }

void Accum_f() {
    if (const cvar_t* const dst = Destination(3, 3, "usage: accum <dst> <bit>\n")) {
        // With x at 5, bit 1 gives 5 | 2 = 7; "reset x 1" turns 7 back into 5.
        StoreInteger(*dst, dst->integer() | BitOfArgument());
    }
}

void Reset_f() {
    if (const cvar_t* const dst = Destination(3, 3, "usage: reset <dst> <bit>\n")) {
        StoreInteger(*dst, dst->integer() & ~BitOfArgument());
    }
}

void ShowVar_f() {
    const cvar_t* const dst = Destination(3, 3, "usage: showvar <cvar dst> <cvar from>\n");
    const cvar_t* const from = dst ? Operand(2) : nullptr;
    // For a variable sv_gravity at 800 the text is "sv_gravity 800", since %g drops trailing
    // zeros. "temp2" is left alone.
    if (from) Cvar_Store(dst->name, COM_TempPrintf("%s %g", from->name.c_str(), from->value));
}

void Concat_f() {
    const cvar_t* const dst = Destination(3, 3,
                                          "usage: concat <cvar dst> <cvar value>\n"
                                          "       concat <cvar dst> <string literal>\n");
    // The joined text is built before the store, so a variable can be appended to itself;
    // Cvar_Store cuts it at kMaxTokenLength.
    if (dst) Cvar_Store(dst->name, dst->string + TextOrLiteral(2));
}

void Slider_f() {
    const cvar_t* const dst = Destination(2, kAnyNumber,
                                          "usage: slider <cvar dst> <cvar value> <max>\n"
                                          "       slider <cvar dst> <cvar value>\n"
                                          "       slider <cvar dst>\n"
                                          " max default is 10, <cvar value> default is <cvar dst>\n");
    const cvar_t* const source = dst && Cmd_Argc() > 2 ? Operand(2) : dst;
    if (source) Cvar_Store(dst->name, Menu_SliderText(Number(3, 10), source->value));
}

// The list's fields are separated by '!', and '_' stands for a blank.
void ComboBox_f() {
    const cvar_t* const dst = Destination(3, 4, "usage: combobox <cvar dst> <cvar string> <cvar index>\n");
    if (!dst) return;

    const int wanted = ToInt(ParseFloat(TextOrLiteral(3)).value_or(0));
    int field = 0;
    std::string text;
    // From "low!mid_range!high", index 1 gives "mid range". An index beyond the last field, or a
    // negative one, leaves the text empty.
    for (const char c : TextOrLiteral(2)) {
        if (c == '!') {
            ++field;
        } else if (field == wanted) {
            text += c == '_' ? ' ' : c;
        }
    }
    Cvar_Store(dst->name, text);
}

void ToggleText_f() {
    const cvar_t* const variable = Destination(2, 2, "usage: toggletext <cvar>\n");
    if (!variable) return;

    std::string text = variable->string;
    if (!text.empty() && static_cast<signed char>(text[0]) >= 'A') {
        for (char& c : text) c = IsSeparator(c) ? c : static_cast<char>(c | kHighlightBit);
    }
    Cvar_Store(variable->name, text);
}

void Toggle_f() {
    if (Cmd_Argc() != 2 && Cmd_Argc() != 3) return Con_Printf("toggle <cvar> : toggle cvar\n");
    const std::string& name = Cmd_Argv(1);
    const float value = Cvar_VariableValue(name);
    // Toggling goes through Cvar_Set, so its side effects run. An unknown name reads as 0 and ends
    // in Cvar_Set's message.
    if (Cmd_Argc() == 2) return Cvar_Set(name, value != 0 ? "0" : "1");
    // With a limit of 3 the value runs 0, 1, 2, 3 and back to 0.
    Cvar_SetValue(name, value + 1 > ValueOrNumber(2) ? 0 : value + 1);
}

void Link_f() {
    if (Cmd_Argc() != 2 && Cmd_Argc() != 3) {
        Con_Printf(
            "usage: link <cvar org> <cvar reflex>\n"
            "       link <cvar to actualize>\n");
    }
    cvar_t* const origin = Operand(1);
    if (!origin) return;
    // Linking copies nothing by itself. After "link a b" and "set a 5", the line "link a" sets b
    // to 5, side effects included.
    if (Cmd_Argc() == 2 && origin->link) Cvar_Set(*origin->link, origin->string);
    if (cvar_t* const reflex = Cmd_Argc() == 3 ? Operand(2) : nullptr) origin->link = reflex;
}

void Cvar_List_f() {
    const std::vector<cvar_t*>& all = Cvar_All();
    std::for_each(all.rbegin(), all.rend(), [](const cvar_t* variable) {
        const auto mark = [&](CvarFlag flag, char letter) { return variable->flags.has(flag) ? letter : ' '; };
        Con_Printf("%c%c%c %s \"%s\"\n", mark(CvarFlag::Archive, '*'), mark(CvarFlag::Server, 'S'),
                   mark(CvarFlag::User, 'U'), variable->name.c_str(), variable->string.c_str());
    });
    Con_Printf("%zu cvars\n", all.size());
}

// Each text ends its own last line, with a newline or a semicolon, because Cbuf_AddText does not.
// "ysk" begins by queuing "menu", whose text lands behind the rest of "ysk", so its bindings are
// made last.
constexpr std::pair<std::string_view, std::string_view> kBindingProfiles[] = {
    {"menu", "bind [ menu_up;bind ] menu_down;bind enter menu_exec\n"},
    {"ysk",
     "bindefault menu;bind s \"impulse 10\";bind a +moveleft;bind f +moveright\n"
     ";sensitivity 44;bind SPACE +jump;bind MOUSE1 +forward;bind MOUSE2 +back;bind ` toggleconsole;"
     "bind d +attack;bind s \"impulse 10\"\n"},
    {"impulses",
     "bind 1 \"impulse 1\";bind 2 \"impulse 2\";bind 3 \"impulse 3\";bind 4 \"impulse 4\";bind 5 \"impulse 5\";"
     "bind 6 \"impulse 6\";bind 7 \"impulse 7\";bind 8 \"impulse 8\";bind 9 \"impulse 9\";bind 0 \"impulse 10\";"},
};

void BindDefault_f() {
    if (Cmd_Argc() != 2) {
        return Con_Printf(
            "usage: bindefault <default builtin profile>\n"
            "\tknow bindprofiles: menu, ysk, impulses\n");
    }
    for (const auto& [name, text] : kBindingProfiles) {
        if (name == Cmd_Argv(1)) return Cbuf_AddText(text);
    }
    Con_Printf("unknow '%s' bindefault\n", Cmd_Argv(1).c_str());
}

}  // namespace

void Cvar_InitCommands() {
    Cmd_AddCommands({
        {"#", Ignore_f},
        {"decho", DevEcho_f},
        {"set", Set_f},
        {"dec", Dec_f},
        {"mov", Mov_f},
        {"inc", Inc_f},
        {"add", Add_f},
        {"mul", Mul_f},
        {"bound", Bound_f},
        {"concat", Concat_f},
        {"showvar", ShowVar_f},
        {"link", Link_f},
        {"accum", Accum_f},
        {"reset", Reset_f},
        {"toggle", Toggle_f},
        {"toggletext", ToggleText_f},
        {"slider", Slider_f},
        {"combobox", ComboBox_f},
        {"cvarlist", Cvar_List_f},
        {"bindefault", BindDefault_f},
        {"eval", Ignore_f},
    });
}

std::string Menu_SliderText(float range, float value) {
    constexpr int kCells = 10;
    constexpr char kLeftEnd = '\x80', kTrack = '\x81', kRightEnd = '\x82', kKnob = '\x83';

    std::string text(kCells, kTrack);
    text.front() = kLeftEnd;
    text.back() = kRightEnd;
    // A range of 10 puts the value 5 in cell 5, counted from 0. Range 0 is kept out of the
    // division, and the product is a double so that it cannot overflow a float.
    const int knob = range == 0 ? 0 : ToInt(double{value} * kCells / range);
    // The knob can cover an end piece: with a range of 10, the value 10 gives 10 and is held at
    // cell 9.
    text[std::clamp(knob, 0, kCells - 1)] = kKnob;
    return text;
}
