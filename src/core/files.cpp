/*
 * Keeps a list of directories and packs and answers a lookup by walking it from the front, so
 * whatever was pushed last hides the same name further back. COM_InitFilesystem empties the list
 * and fills it from the command line. The public lookups pass a name through COM_SafeName before
 * they look at any entry. The loaders take the stream that is found and copy its bytes to a
 * vector, a string or the hunk. A map's own pack is pushed in front and later removed by its
 * embedded flag.
 */
#include "core/files.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "core/args.h"
#include "core/console.h"
#include "core/error.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/pack.h"
#include "platform/terminal.h"

std::string com_gamename;

namespace {

// A pack, or else a directory.
struct searchpath_t {
    // Used only when there is no pack; a pack's entry leaves it empty.
    std::string directory;
    std::optional<pack_t> pack;
};

struct {
    std::deque<searchpath_t> com_searchpaths;  // Newest first.
    std::string cache_directory;               // Empty for none.
    bool program_hack = false;
} files;

void Push(searchpath_t entry) { files.com_searchpaths.push_front(std::move(entry)); }

void AddPacks(const std::string& directory, std::string_view extension) {
    std::vector<std::string> names = platform::ListDirectory(directory);
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return ToLower(a) < ToLower(b); });
    for (const std::string& name : names) {
        if (!EndsWithNoCase(name, extension)) continue;
        std::optional<pack_t> pack = COM_LoadPackFile(directory + '/' + name);
        // The first pack that does not load ends the run. Those pushed before it stay, and later
        // names are not tried.
        if (!pack) return;
        Push({.pack = std::move(pack)});
    }
}

// Takes the arguments after "-path" up to the next one that starts with '+' or '-'. Each goes in
// front of the one before, so the last is searched first. A directory given here brings in its
// loose files alone; its packs have to be listed themselves.
void ReplaceSearchPath(std::span<const std::string> arguments) {
    files.com_searchpaths.clear();
    for (const std::string& argument : arguments) {
        if (argument.starts_with('+') || argument.starts_with('-')) break;
        if (COM_FileExtension(argument) != "pak") {
            Push({.directory = argument});
            continue;
        }
        std::optional<pack_t> pack = COM_LoadPackFile(argument);
        if (!pack) Sys_Error("Couldn't load packfile: %s", argument.c_str());
        Push({.pack = std::move(pack)});
    }
}

// The path of the file's copy in the cache directory, made if need be; the file's own when that fails.
std::string CachedPath(const std::string& path, platform::File original) {
    // The file's whole path is kept below the cache directory, so equal names from different games
    // do not collide: with /c, /q/vx1/a.wav becomes /c/q/vx1/a.wav.
    std::string cached = files.cache_directory + (path.starts_with('/') ? "" : "/") + path;
    // A copy that exists is taken as it is, without a look at the original's contents.
    if (Sys_FileExists(cached)) return cached;

    const std::optional<Bytes> contents = FileStream(std::move(original)).ReadAll();
    if (!contents) return path;
    COM_CreatePath(cached);
    FileReplacement copy(cached);
    copy.Write(*contents);
    return copy.Commit() ? cached : path;
}

std::optional<FileStream> OpenLoose(const std::string& directory, const std::string& name) {
    std::string path = COM_FindPath(directory, name).value_or("");
    if (path.empty()) return std::nullopt;
    std::optional<platform::File> file = Sys_FileOpenRead(path);
    // The original is opened first, which shows that it exists and can be read. Its handle then
    // goes to CachedPath, and the path that comes back is opened in its place.
    if (file && !files.cache_directory.empty()) {
        path = CachedPath(path, std::move(*file));
        file = Sys_FileOpenRead(path);
    }
    if (!file) return std::nullopt;
    Sys_Printf("FindFile: %s\n", path.c_str());
    return FileStream(std::move(*file));
}

std::optional<FileStream> OpenPacked(const pack_t& pack, const std::string& name) {
    const packfile_t* const file = pack.Find(name);
    if (!file) return std::nullopt;
    Sys_Printf("PackFile: %s : %s\n", pack.filename.c_str(), name.c_str());
    // Returns a copy of the entry's stream, so each caller reads from its own position over the
    // same shared data.
    return file->contents;
}

std::optional<FileStream> COM_FindFile(const std::string& name) {
    // Under "-proghack" the foremost entry is passed over for progs.dat alone. The exchange in the
    // loop clears the flag as it tests it, so no second entry is skipped.
    bool skip = files.program_hack && name == "progs.dat";
    for (const searchpath_t& entry : files.com_searchpaths) {
        if (std::exchange(skip, false)) continue;
        std::optional<FileStream> file = entry.pack ? OpenPacked(*entry.pack, name) : OpenLoose(entry.directory, name);
        if (file) return file;
    }
    return std::nullopt;
}

std::optional<FileStream> OpenForLoading(std::string_view name) {
    std::optional<FileStream> file = COM_OpenFileStream(name);
    if (file) core_hooks.show_disc_icon();
    return file;
}

// `allocate` gives zero-filled memory, or null.
std::optional<std::span<uint8_t>> LoadInto(std::string_view name, auto allocate) {
    std::optional<FileStream> file = OpenForLoading(name);
    if (!file) return std::nullopt;
    // Asks for one byte more than the file holds. The memory comes zero-filled and the span ends
    // before that byte, so it stays zero behind the data.
    void* const memory = allocate(static_cast<int64_t>(file->size()) + 1);
    // A missing file is an ordinary result for the caller, but a lack of memory ends the program.
    if (!memory) Sys_Error("COM_LoadFile: not enough space for %s", std::string(name).c_str());
    const std::span contents(static_cast<uint8_t*>(memory), file->size());
    if (!file->Read(contents)) return std::nullopt;
    return contents;
}

// Ignores case; '*' stands for any run of characters.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const size_t first_star = pattern.find('*');
    if (first_star == std::string_view::npos) return EqualsNoCase(name, pattern);
    // The text before the first star must begin the name, the text after the last star must end
    // it, and the pieces between are found in order, each at its leftmost place. For
    // "skin_red.pcx" and "s*_*.pcx", the search starts at 1, finds "_" at 4 and goes on from 5,
    // where "red.pcx" ends with ".pcx".
    if (!StartsWithNoCase(name, pattern.substr(0, first_star))) return false;

    const std::string lower_name = ToLower(name);
    size_t position = first_star;
    pattern.remove_prefix(first_star + 1);
    for (size_t star = pattern.find('*'); star != std::string_view::npos; star = pattern.find('*')) {
        position = lower_name.find(ToLower(pattern.substr(0, star)), position);
        if (position == std::string::npos) return false;
        position += star;
        pattern.remove_prefix(star + 1);
    }
    // Tests only what is left of the name, so that no character is matched twice: "aba" does not
    // match "ab*ba".
    return EndsWithNoCase(name.substr(position), pattern);
}

// The names directly inside a folder, which is empty or ends with a slash.
std::vector<std::string> ListFolder(const searchpath_t& entry, const std::string& folder) {
    if (!entry.pack) return platform::ListDirectory(COM_JoinPath(entry.directory, folder));

    std::vector<std::string> names;
    for (const packfile_t& file : entry.pack->files) {
        const std::string_view name = COM_SkipPath(file.name);
        // Folder and bare name must make up the whole entry, which leaves out subfolders: for
        // "progs/", "progs/a.mdl" passes and "progs/x/a.mdl" does not.
        if (file.name.size() == folder.size() + name.size() && file.name.starts_with(folder)) names.emplace_back(name);
    }
    return names;
}

}  // namespace

void COM_InitFilesystem(std::string_view basedir) {
    files = {};
    platform::OnDescriptorsExhausted([] { Sys_Error("out of handles"); });
    basedir = COM_ParmValue("-basedir").value_or(basedir);
    if (basedir.ends_with('/') || basedir.ends_with('\\')) basedir.remove_suffix(1);
    const auto add = [&](std::string_view name) { COM_AddGameDirectory(COM_JoinPath(std::string(basedir), name)); };

    const std::string_view cache_directory = COM_ParmValue("-cachedir").value_or("");
    // A value that starts with '-' is taken for the next switch, and caching stays off.
    if (!cache_directory.starts_with('-')) files.cache_directory = cache_directory;

    // The order of these calls is the order of precedence, lowest first: the directory from
    // "-game" hides those from "-data", which hide the expansions and the base games. The last
    // call also decides com_gamedir.
    add("vx1");
    add("kestrune");
    if (COM_Expansions().mevor) add("mevor");
    if (COM_Expansions().corvanth) add("corvanth");

    const std::span<const std::string> arguments = COM_Arguments();
    // "-data" may be given more than once, and a later one goes in front. The bound keeps a final
    // "-data" without a value from reading past the arguments.
    for (size_t i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "-data") add(arguments[i + 1]);
    }
    com_gamename = COM_ParmValue("-game").value_or("");
    if (!com_gamename.empty()) add(com_gamename);

    // Has to come after the calls above, because it clears what they pushed. com_gamedir keeps the
    // value they gave it.
    if (const int path_switch = COM_CheckParm("-path")) ReplaceSearchPath(arguments.subspan(path_switch + 1));
    files.program_hack = COM_CheckParm("-proghack") != 0;
}

// Since each push goes in front, a directory's packs hide its loose files, and its .kpak files
// hide its .pak files. A name ending in ".kpak" does not end in ".pak", so no pack is added twice.
void COM_AddGameDirectory(const std::string& directory) {
    com_gamedir = directory;
    Push({.directory = directory});
    AddPacks(directory, ".pak");
    AddPacks(directory, ".kpak");
}

void COM_PrintSearchPath() {
    Con_Printf("Current search path:\n");
    for (const searchpath_t& entry : files.com_searchpaths) {
        if (entry.pack) {
            Con_Printf("%s (%zu files)\n", entry.pack->filename.c_str(), entry.pack->files.size());
        } else {
            Con_Printf("%s\n", entry.directory.c_str());
        }
    }
}

std::optional<FileStream> COM_OpenFileStream(std::string_view name) {
    const std::optional<std::string> safe = COM_SafeName(name);
    return safe ? COM_FindFile(*safe) : std::nullopt;
}

bool COM_FileExists(std::string_view name) {
    const std::optional<std::string> safe = COM_SafeName(name);
    // Reads the name without a test, which holds because the return line runs the search only for
    // a name that passed.
    const auto holds_it = [&](const searchpath_t& entry) {
        if (entry.pack) return entry.pack->Find(*safe) != nullptr;
        const std::optional<std::string> path = COM_FindPath(entry.directory, *safe);
        return path && Sys_FileExists(*path);
    };
    return safe && std::any_of(files.com_searchpaths.begin(), files.com_searchpaths.end(), holds_it);
}

std::optional<Bytes> COM_LoadFile(std::string_view name) {
    const std::optional<FileStream> file = OpenForLoading(name);
    return file ? file->ReadAll() : std::nullopt;
}

std::optional<std::string> COM_LoadTextFile(std::string_view name) {
    const std::optional<Bytes> contents = COM_LoadFile(name);
    if (!contents) return std::nullopt;
    return std::string(contents->begin(), std::find(contents->begin(), contents->end(), 0));
}

std::optional<std::span<uint8_t>> COM_LoadFileToHunk(std::string_view name) {
    return LoadInto(name, [&](int64_t size) {
        // Asks for the room first, because Hunk_AllocName would end the program with a message
        // that lacks the file's name; null leads to the error in LoadInto, which has it.
        return size <= Hunk_Available() ? Hunk_AllocName(size, COM_FileBase(name)) : nullptr;
    });
}

std::optional<std::span<uint8_t>> COM_LoadFileToTempHunk(std::string_view name) {
    // Once the file is found, this frees the temporary block of the call before, so an earlier
    // span must no longer be used.
    return LoadInto(name, Hunk_TempAlloc);
}

std::vector<std::string> COM_ListFiles(std::string_view pattern) {
    const std::optional<std::string> safe = COM_SafeName(pattern);
    if (!safe) return {};
    const std::string_view wanted = COM_SkipPath(*safe);
    const std::string folder = safe->substr(0, safe->size() - wanted.size());

    // A newer source's names come first, so that a game's own files are numbered before those of the games under
    // it. The system lists a directory in no order, so each source's names are sorted.
    std::vector<std::string> names;
    for (const searchpath_t& entry : files.com_searchpaths) {
        // Marks where this source's names begin. Names before the mark are only searched for
        // duplicates; those after it are sorted, which unique needs, and so the order between
        // sources stays. A game with b and a over one with c and a gives a, b, c.
        const size_t older = names.size();
        for (const std::string& name : ListFolder(entry, folder)) {
            if (name.starts_with('.') || !MatchesPattern(name, wanted)) continue;
            std::string path = folder + name;
            if (std::find(names.begin(), names.begin() + older, path) == names.begin() + older) {
                names.push_back(std::move(path));
            }
        }
        std::sort(names.begin() + older, names.end());
        names.erase(std::unique(names.begin() + older, names.end()), names.end());
    }
    return names;
}

bool COM_AddEmbeddedPack(std::string_view map_name, ByteSpan map_file, ByteSpan directory) {
    // Copies the map's bytes into a stream that owns them, so the entries stay readable after the
    // caller lets go of map_file.
    const FileStream container(Bytes(map_file.begin(), map_file.end()));
    std::optional<pack_t> pack = COM_ParsePackDirectory(map_name, container, directory);
    if (!pack) return false;
    for (const packfile_t& file : pack->files) Con_Printf("adding %s (%zu)\n", file.name.c_str(), file.contents.size());
    // COM_RemoveEmbeddedPacks tells the map's packs from the game's by this flag alone.
    pack->embedded = true;
    Push({.pack = std::move(pack)});
    return true;
}

void COM_RemoveEmbeddedPacks() {
    std::erase_if(files.com_searchpaths, [](const searchpath_t& entry) { return entry.pack && entry.pack->embedded; });
}
