// The command registry, the tokeniser and the running of one line.
#include "core/cmd.h"

#include <algorithm>
#include <ranges>
#include <unordered_map>

#include "core/alias.h"
#include "core/args.h"
#include "core/console.h"
#include "core/error.h"
#include "core/files.h"
#include "core/hooks.h"
#include "core/host_state.h"
#include "core/text.h"

// Set by Cmd_ExecuteLine before a handler runs, so that the handler can tell where its line came
// from.
CommandSource cmd_source = CommandSource::Local;

namespace {

// Counts the command's own name, which is argument 0.
constexpr size_t kMaxArguments = 80;

struct {
    std::vector<std::string> names;                            // Newest last.
    std::unordered_map<std::string, CommandHandler> handlers;  // By lower-case name.
} commands;

// The line being run. Each call of Cmd_TokenizeString replaces it, so a handler that has another
// line tokenised loses its own arguments.
struct {
    std::vector<std::string> arguments;
    std::string rest;
} current;

const CvarHandle cl_parsesay("cl_parsesay");

// Shows or sets a variable; false when the line names none.
bool RunVariable() {
    cvar_t* const variable = Cvar_FindVar(Cmd_Argv(0));
    if (!variable) return false;
    if (Cmd_Argc() == 1) {
        Con_Printf("\"%s\" is \"%s\"\n", variable->name.c_str(), variable->string.c_str());
    } else {
        // Only the first word after the name becomes the value; later ones are ignored.
        Cvar_Set(*variable, Cmd_Argv(1));
    }
    return true;
}

void Cmd_List_f() {
    // Without an argument this is the empty text, with which every name begins, so the whole list
    // is shown.
    const std::string& prefix = Cmd_Argv(1);
    int count = 0;
    for (const std::string& name : std::views::reverse(commands.names)) {
        if (!name.starts_with(prefix)) continue;
        Con_Printf("   %s\n", name.c_str());
        ++count;
    }
    Con_Printf("%i commands", count);
    if (Cmd_Argc() > 1) Con_Printf(" beginning with \"%s\"", prefix.c_str());
    Con_Printf("\n");
}

// A negative number is a command's argument; any other word that begins with a minus sign is a switch.
bool IsSwitch(std::string_view argument) { return argument.starts_with('-') && !ParseFloat(argument); }

// Rebuilds command lines from the program's arguments: a word with a plus sign starts a line, and
// a switch ends it. From "+map start -nosound +skill 2" come "map start" and "skill 2". Words
// before the first plus sign, the empty argument 0 among them, are passed over.
void Cmd_StuffCmds_f() {
    if (Cmd_Argc() != 1) return Con_Printf("stuffcmds : execute command line parameters\n");

    std::vector<std::string> lines;
    bool in_command = false;
    for (const std::string& argument : COM_Arguments()) {
        if (argument.starts_with('+')) {
            lines.push_back(argument.substr(1));
            in_command = true;
        } else if (in_command && !IsSwitch(argument)) {
            // What the shell kept together stays together.
            const bool needs_quotes =
                argument.empty() || (argument.find(' ') != std::string::npos && IsQuotable(argument));
            lines.back() += needs_quotes ? " \"" + argument + '"' : ' ' + argument;
        } else {
            in_command = false;
        }
    }

    // Walked backwards, so that the line given first is inserted last and ends up ahead of the
    // others.
    for (const auto& line : std::views::reverse(lines)) Cbuf_InsertScript("stuffcmds", line);
}

bool InsertScriptFile(const std::string& name) {
    const std::optional<std::string> text = COM_LoadTextFile(name);
    // A new player's settings are empty, and count as run however long the rest of the start-up script takes.
    if (text || name == kConfigFile) Cbuf_InsertScript(name, text.value_or(""));
    // A missing settings file still counts as not found here, although an empty script was
    // inserted for it.
    return text.has_value();
}

void Cmd_Exec_f() {
    const std::string& name = Cmd_Argv(1);
    if (Cmd_Argc() != 2) {
        Con_Printf("exec <filename> : execute a script file\n");
        return Con_Printf("%d ,exec <%s>\n", Cmd_Argc(), name.c_str());
    }
    const std::string with_extension = COM_DefaultExtension(name, ".cfg");
    // The name is tried as given first. The second try is skipped when the extension changed
    // nothing, since it would look for the same file again.
    if (InsertScriptFile(name) || (with_extension != name && InsertScriptFile(with_extension))) return;
    Con_Printf("couldn't exec %s\n", name.c_str());
}

void Cmd_Menu_f() {
    // For "menu main" this looks for main.menu.txt and then for menu/main.menu.txt.
    const std::string file = Cmd_Argv(1) + ".menu.txt";
    const std::string in_folder = "menu/" + file;
    if (InsertScriptFile(file) || InsertScriptFile(in_folder)) return Cvar_Set("menu_mode", "1");
    Con_Printf("no.. %s file\n", in_folder.c_str());
    Con_DevPrintf("couldn't exec %s\n", in_folder.c_str());
}

void Cmd_Echo_f() {
    std::string text;
    for (int i = 1; i < Cmd_Argc(); ++i) {
        text += (cl_parsesay.on() ? core_hooks.expand_macros(Cmd_Argv(i)) : Cmd_Argv(i)) + ' ';
    }
    Con_Print(text + '\n');
}

// Sends the rest of the line, and not the word "cmd".
void Cmd_Forward_f() {
    // When not connected, Cmd_SendToServer is called only for its message, which then names "cmd"
    // itself.
    if (!core_hooks.client_connected()) return Cmd_SendToServer();
    // Makes the rest the current line, because Cmd_SendToServer builds its text from that. "cmd
    // say hi" becomes "say" with "hi" behind it, and a bare "cmd" leaves no arguments and sends
    // nothing.
    Cmd_TokenizeString(std::string(Cmd_Args()));
    if (Cmd_Argc() > 0) Cmd_SendToServer();
}

void Cmd_Wait_f() { Cbuf_Wait(ParseInt(Cmd_Argv(1)).value_or(1)); }

std::string ExpandChat(std::string_view text) {
    const std::string expanded = core_hooks.expand_macros(text);
    // The server's tokeniser would pass over a leading control character.
    const bool needs_quotes = !expanded.empty() && expanded[0] > 0 && expanded[0] < ' ';
    return needs_quotes ? '"' + expanded + '"' : expanded;
}

}  // namespace

void Cmd_Init() {
    Cmd_AddCommands({
        {"cmdlist", Cmd_List_f},
        {"unalias", Cmd_Unalias_f},
        {"unaliasall", Cmd_UnaliasAll_f},
        {"stuffcmds", Cmd_StuffCmds_f},
        {"exec", Cmd_Exec_f},
        {"menu", Cmd_Menu_f},
        {"echo", Cmd_Echo_f},
        {"alias", Cmd_Alias_f},
        {"cmd", Cmd_Forward_f},
        {"wait", Cmd_Wait_f},
    });
}

void Cmd_AddCommand(std::string_view name, CommandHandler handler) {
    // Registration belongs to the start-up: once host_initialized is set, a new command is a fatal
    // error.
    if (host_initialized) Sys_Error("Cmd_AddCommand after host_initialized");
    // The view need not end in a zero, which the %s in the messages below relies on.
    const std::string copy(name);
    if (!Cvar_VariableString(name).empty())
        return Con_Printf("Cmd_AddCommand: %s already defined as a var\n", copy.c_str());
    if (Cmd_Exists(name)) return Con_Printf("Cmd_AddCommand: %s already defined\n", copy.c_str());
    commands.names.push_back(copy);
    // The list keeps the name as it was written, for display and matching, while the handler is
    // found in any case. A command without a handler of its own is passed on to the server.
    commands.handlers[ToLower(name)] = handler ? handler : Cmd_SendToServer;
}

void Cmd_AddCommands(std::initializer_list<cmd_t> rows) {
    for (const cmd_t& row : rows) Cmd_AddCommand(row.name, row.handler);
}

bool Cmd_Exists(std::string_view name) {
    return std::find(commands.names.begin(), commands.names.end(), name) != commands.names.end();
}

// Looks for a command first, then an alias, then a variable, so an alias with a command's name is
// not reached from here. Aliases and variables are open to local lines only; from any other source
// an unknown name goes straight to the message.
void Cmd_ExecuteLine(std::string_view line, CommandSource source) {
    cmd_source = source;
    Cmd_TokenizeString(line);
    if (Cmd_Argc() == 0) return;

    const std::string& name = Cmd_Argv(0);
    if (const auto found = commands.handlers.find(ToLower(name)); found != commands.handlers.end())
        return found->second();
    if (source == CommandSource::Local && (Cmd_RunAlias(name) || RunVariable())) return;

    if (name == "OnConnect") return Con_DevPrintf("%s alias not set\n", name.c_str());
    Con_Printf("Unknown command \"%s\"\n", name.c_str());
}

void Cmd_TokenizeString(std::string_view line) {
    // Collected apart, since the line may be a part of the current one.
    decltype(current) next;
    bool in_double_quotes = false;
    bool in_single_quotes = false;  // Between these a line goes on over line ends.
    for (;;) {
        while (!line.empty() && IsSeparator(line[0]) && (line[0] != '\n' || in_single_quotes)) line.remove_prefix(1);
        if (line.empty() || line[0] == '\n') break;

        if (line[0] == '"' && !in_single_quotes) in_double_quotes = !in_double_quotes;
        if (line[0] == '\'' && !in_double_quotes) in_single_quotes = !in_single_quotes;
        // Taken just before the second token is parsed, so the rest begins with that token and
        // keeps its quotes and inner blanks as typed.
        if (next.arguments.size() == 1) next.rest = line;

        const std::optional<std::string_view> token = COM_ParseToken(line);
        if (!token) break;
        // Tokens beyond the limit are parsed but not stored; they remain in the rest of the line.
        if (next.arguments.size() < kMaxArguments) next.arguments.emplace_back(*token);
    }
    // References to arguments that Cmd_Argv gave out earlier are no longer valid after this.
    current = std::move(next);
}

int Cmd_Argc() { return static_cast<int>(current.arguments.size()); }

// An index out of range gives an empty text, so handlers may read an argument before they check
// Cmd_Argc.
const std::string& Cmd_Argv(int index) {
    static const std::string kNone;
    return index >= 0 && index < Cmd_Argc() ? current.arguments[index] : kNone;
}

const std::string& Cmd_Args() { return current.rest; }

void Cmd_SendToServer() {
    std::string line = Cmd_Argv(0);
    if (!core_hooks.client_connected()) return Con_Printf("Can't \"%s\", not connected\n", line.c_str());
    Con_DevPrintf("Sending cmd '%s' to server...\n", line.c_str());

    const bool is_chat = EqualsNoCase(line, "say") || EqualsNoCase(line, "say_team");
    // The untouched rest is sent, not the arguments joined again, so quotes and spacing reach the
    // server as typed. Macros are expanded in chat only.
    if (Cmd_Argc() > 1) line += ' ' + (is_chat ? ExpandChat(Cmd_Args()) : Cmd_Args());
    core_hooks.send_command(line);
}

std::vector<std::string> Cmd_Matches(std::string_view prefix) {
    std::vector<std::string> names;
    // Newest first, as in cmdlist, but here an empty prefix matches nothing.
    std::copy_if(commands.names.rbegin(), commands.names.rend(), std::back_inserter(names),
                 [&](const std::string& name) { return !prefix.empty() && name.starts_with(prefix); });
    return names;
}

// Rows are filled with blanks, and the console's word wrap breaks them.
void Cmd_ListMatches(const std::vector<std::string>& names) {
    constexpr int kColumnWidth = 20;
    constexpr int kRoomForLastColumn = 24;
    const int limit = Con_LineWidth() - 1;

    std::string text;
    int used = 0;
    const auto pad_to = [&](int column) { text.append(std::max(std::min(column, limit) - used, 0), ' '); };
    for (const std::string& name : names) {
        const int next_column = used + std::max(static_cast<int>(name.size()), kColumnWidth);
        text += name;
        used += static_cast<int>(name.size());

        // With a line width of 80 the limit is 79, and a row is full once the next column would
        // lie beyond 55. Short names advance to 20, 40 and 60, so the third one fills the row and
        // is padded to 79, and the next name starts again from 0.
        const bool row_is_full = next_column > limit - kRoomForLastColumn;
        pad_to(row_is_full ? limit : next_column);
        used = row_is_full ? 0 : next_column;
    }
    Con_Print(text + "\n\n");
}
