// Values, statements and profiles as the console shows them.
#include <algorithm>

#include "core/console.h"
#include "core/text.h"
#include "vm/program.h"

namespace {

// Pads to 20 characters and a space so that operands line up. Longer text is not cut.
std::string Column(const std::string& text) { return COM_TempPrintf("%-20s ", text.c_str()); }

std::string DescribeGlobal(const Program& program, int word, bool with_value) {
    const progs_def_t* def = program.global_defs.AtWord(word);
    if (!def) return Column(COM_TempPrintf("%i(?]", word));
    const std::string value = with_value ? PR_DescribeValue(program, def->type, &program.globals[word]) : "";
    return Column(
        COM_TempPrintf("%i(%.*s)%s", word, static_cast<int>(def->name.size()), def->name.data(), value.c_str()));
}

// Operands that a statement reads are shown with their values. Those that it writes are shown by
// name alone, since what they hold is not an input.
std::string DescribeOperands(const Program& program, const progs_statement_t& statement) {
    const auto value = [&](int word) { return DescribeGlobal(program, word, true); };
    const auto name = [&](int word) { return DescribeGlobal(program, word, false); };
    const auto [op, a, b, c] = statement;

    if (op >= Op::StoreF && op <= Op::StoreFnc) return value(a) + name(b);
    // The target of a branch is a number in the statement itself, not the place of a global, so it
    // must not go through DescribeGlobal. The same holds for Goto, which keeps it in the first
    // operand.
    if (op == Op::If || op == Op::IfNot) return COM_TempPrintf("%sbranch %i", value(a).c_str(), b);
    if (op == Op::Goto) return COM_TempPrintf("branch %i", a);
    // An operand of 0 counts as unused and is left out.
    return (a ? value(a) : "") + (b ? value(b) : "") + (c ? name(c) : "");
}

}  // namespace

// The pointer must lead to at least one word, even for Void, and to three for a vector. Anything
// but a float or a vector is read from the bits of the first word.
std::string PR_DescribeValue(const Program& program, ValueType type, const float* words) {
    const int32_t bits = WordToBits(*words);
    switch (type) {
        case ValueType::Void: return "void";
        case ValueType::Float: return COM_TempPrintf("%5.1f", *words);
        case ValueType::Vector: return COM_TempPrintf("'%5.1f %5.1f %5.1f'", words[0], words[1], words[2]);
        case ValueType::Entity:
            // An entity value is its number times the entity size: with a size of 500, 1500 is
            // entity 3. Until a table has been made pr_edict_size is 0, and the program's own
            // stride takes its place to avoid dividing by zero.
            return COM_TempPrintf("entity %i", bits / (pr_edict_size ? pr_edict_size : program.stride()));
        case ValueType::Pointer: return "pointer";
        case ValueType::String:
            if (const auto text = PR_FindString(&program, bits)) return std::string(*text);
            return COM_TempPrintf("bad string %i", bits);
        case ValueType::Field:
            if (const progs_def_t* field = program.field_defs.AtWord(bits))
                return COM_TempPrintf(".%.*s", static_cast<int>(field->name.size()), field->name.data());
            return COM_TempPrintf("bad field %i", bits);
        case ValueType::Function:
            // The marker is tested before the lookup, so it gets its own name whatever HasFunction
            // would say of its number.
            if (func_t{bits} == kEngineMarker) return "_SelfCall_()";
            if (program.HasFunction({bits})) {
                const std::string_view name = program.functions[bits].name;
                return COM_TempPrintf("%.*s()", static_cast<int>(name.size()), name.data());
            }
            return COM_TempPrintf("bad function %i", bits);
    }
    // Reached when the type is none of the enumerators above, as a cast from a plain number can
    // make it.
    return COM_TempPrintf("bad type %i", static_cast<int>(type));
}

void PR_PrintStatement(const Program& program, const progs_statement_t& statement) {
    // An unknown opcode prints no name, but its operands still follow.
    if (const OpcodeInfo* info = FindOpcode(statement.op)) Con_Printf("%-10s ", info->name);
    Con_Printf("%s\n", DescribeOperands(program, statement).c_str());
}

// Lists the functions of the current program that have a count, busiest first, and sets those
// counts back to 0. Each report therefore covers the time since the last one.
void PR_Profile_f() {
    if (!pr_current) return;
    std::vector<progs_function_t*> busy;
    for (progs_function_t& function : pr_current->functions) {
        if (function.profile > 0) busy.push_back(&function);
    }
    // Equal counts go by address, which is the order in the program. std::sort does not keep the
    // order of equals by itself.
    std::sort(busy.begin(), busy.end(),
              [](auto* a, auto* b) { return a->profile != b->profile ? a->profile > b->profile : a < b; });
    for (progs_function_t* function : busy) {
        Con_Printf("%7lli %.*s\n", static_cast<long long>(function->profile), static_cast<int>(function->name.size()),
                   function->name.data());
        function->profile = 0;
    }
}
