/*
 * Keeps the program's arguments in one list that the lookups search, with an empty entry at index
 * 0 so that an index of 0 can mean "not found". COM_InitArgv fills it; until then the list holds
 * only that entry and the lookups find nothing.
 */
#include "core/args.h"

#include <algorithm>

namespace {

constexpr size_t kMaxArguments = 50;
constexpr size_t kMaxCommandLineLength = 1023;
constexpr const char* kSafeSwitches[] = {"-stdvid", "-nolan",   "-nosound", "-nocdaudio",
                                         "-nojoy",  "-nomouse", "-dibonly"};

struct {
    std::vector<std::string> list{""};
    std::string joined;
    Expansions expansions;
} args;

}  // namespace

void COM_InitArgv(std::vector<std::string> arguments) {
    args.list = std::move(arguments);
    args.list.insert(args.list.begin(), "");
    // The empty entry counts too, so at most 49 of the given arguments are kept.
    args.list.resize(std::min(args.list.size(), kMaxArguments));

    args.joined.clear();
    for (const std::string& argument : args.list) args.joined += argument + ' ';
    args.joined.resize(std::min(args.joined.size(), kMaxCommandLineLength));

    // Added after the cut and after the text is joined, so the limit does not drop these switches
    // and COM_CommandLine does not show them.
    if (COM_CheckParm("-safe")) args.list.insert(args.list.end(), std::begin(kSafeSwitches), std::end(kSafeSwitches));
    args.expansions = {.corvanth = COM_CheckParm("-corvanth") != 0, .mevor = COM_CheckParm("-mevor") != 0};
}

std::span<const std::string> COM_Arguments() { return args.list; }

int COM_CheckParm(std::string_view name) {
    const auto found = std::find(args.list.begin() + 1, args.list.end(), name);
    return found == args.list.end() ? 0 : static_cast<int>(found - args.list.begin());
}

std::optional<std::string_view> COM_ParmValue(std::string_view name) {
    const size_t index = COM_CheckParm(name);
    if (index == 0 || index + 1 == args.list.size()) return std::nullopt;
    return args.list[index + 1];
}

const std::string& COM_CommandLine() { return args.joined; }

Expansions COM_Expansions() { return args.expansions; }
