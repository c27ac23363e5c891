// Builtins that read and write text files.
#include "core/files.h"

#include <algorithm>

#include "core/console.h"
#include "core/error.h"
#include "core/text.h"
#include "vm/builtins.h"
#include "vm/builtins/groups.h"
#include "vm/program.h"

namespace {

// Gives game logic numbered handles to files, and two ways to read text without one: looking up a
// key in a section, and searching one shared buffer. A table entry holds either a file's whole
// contents or an open output, and reading, writing and closing all check the handle through
// FindFile. Each entry remembers the program that opened it, which decides whether PR_CloseFiles
// drops it.
constexpr int kMaxOpenFiles = 255;
constexpr int kNoHandle = -1;
constexpr size_t kTextBufferSize = 529152;

// Any other mode writes a new file.
constexpr int kModeRead = 0;
constexpr int kModeAppend = 1;

// A file for reading is held whole.
struct OpenFile {
    const progset_t* owner = nullptr;  // The program that opened it.
    std::optional<platform::File> output;
    Bytes input;
    // The next byte of the input to read.
    size_t position = 0;
};

// A handle is an index plus 1.
std::array<std::optional<OpenFile>, kMaxOpenFiles> open_files;

// Game logic keeps strings that point into it, so it never moves and always ends in a zero.
char text_buffer[kTextBufferSize + 1];

std::optional<OpenFile> Open(std::string_view name, int mode) {
    OpenFile file;
    if (mode == kModeRead) {
        std::optional<Bytes> contents = COM_ReadGameFile(name);
        if (!contents) return std::nullopt;
        file.input = std::move(*contents);
    } else {
        const std::optional<std::string> path = COM_GamePath(name);
        // Without a path the output stays empty, so a refused name and a failed open end in the
        // same way.
        if (path) file.output = mode == kModeAppend ? platform::OpenForAppending(*path) : Sys_FileOpenWrite(*path);
        if (!file.output) return std::nullopt;
    }
    return file;
}

OpenFile* FindFile(int handle) {
    // The range is tested before the array is indexed, so 0 and the -1 of a failed open are turned
    // away here.
    if (handle >= 1 && handle <= kMaxOpenFiles && open_files[handle - 1]) return &*open_files[handle - 1];
    Con_Printf("%i is not an open file\n", handle);
    return nullptr;
}

int PF_OpenFile(std::string_view name, int mode) {
    // Takes the lowest free slot, so the number of a closed file is soon given out again.
    const auto slot = std::find(open_files.begin(), open_files.end(), std::nullopt);
    if (slot == open_files.end()) Sys_Error("out of handles");
    *slot = Open(name, mode);
    // A failed open has left the slot empty, and so uses up no handle.
    if (*slot) (*slot)->owner = pr_current ? pr_current->owner : nullptr;
    return *slot ? static_cast<int>(slot - open_files.begin()) + 1 : kNoHandle;
}

void PF_CloseFile(int handle) {
    if (FindFile(handle)) open_files[handle - 1].reset();
}

// An empty line and the end of the file both give the null string.
string_t PF_ReadLine(int handle) {
    OpenFile* const file = FindFile(handle);
    std::string line;
    // A file opened for writing has no input and reads as if at its end. Carriage returns are
    // dropped wherever they stand, and a last line without a newline still counts.
    while (file && file->position < file->input.size()) {
        const char c = static_cast<char>(file->input[file->position++]);
        if (c == '\n') break;
        if (c != '\r') line += c;
    }
    return line.empty() ? string_t{} : PR_TempString(line);
}

void PF_WriteText(int handle, JoinedText joined) {
    OpenFile* const file = FindFile(handle);
    if (!file) return;
    if (!file->output || !file->output->Write(AsBytes(joined.text))) Con_Printf("Couldn't write to file %i\n", handle);
}

// Empty at the end of the text.
std::string_view TakeWord(std::string_view& text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    // With only blanks left the search gives npos, which min turns into the full length, so the
    // text becomes empty.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    // A word longer than a temporary string is cut, and its remainder comes back as the next word.
    const std::string_view word = text.substr(0, std::min(text.find_first_of(kBlanks), kMaxTempString));
    text.remove_prefix(word.size());
    return word;
}

// A file that ends before the value gives its last word.
string_t PF_ReadSectionKey(std::string_view name, std::string_view section, std::string_view key) {
    constexpr std::string_view kFailure = "error";
    const std::optional<std::string> file = COM_LoadTextFile(name);
    if (!file) return PR_TempString(kFailure);

    std::string_view rest = *file;
    std::string_view last;
    bool in_section = false;
    bool after_key = false;
    for (std::string_view word = TakeWord(rest); !word.empty(); word = TakeWord(rest)) {
        // Tested before the end marker, so the word after the key is returned whatever it is.
        if (after_key) return PR_TempString(word);
        if (in_section && word == "[EndSection]") return PR_TempString(kFailure);
        // The section is updated after the key is compared, so the key counts only from the
        // following word on. With section "[Door]" and key "speed", the text "[Door] speed 40"
        // sets in_section, then after_key, and returns "40".
        after_key = in_section && word == key;
        in_section = in_section || EqualsNoCase(word, section);
        last = word;
    }
    return PR_TempString(last);
}

bool PF_LoadTextBuffer(std::string_view name) {
    const std::optional<std::string> file = COM_LoadTextFile(name);
    if (!file) return false;
    // A longer file is cut, which leaves room for the zero. Strings kept from an earlier search
    // now show the new text.
    const size_t count = file->copy(text_buffer, kTextBufferSize);
    text_buffer[count] = '\0';
    Con_Printf("%d : %s\n", static_cast<int>(count), text_buffer);
    return true;
}

string_t PF_SearchTextBuffer(std::string_view text) {
    Con_Printf("%s, %d \n", text.data(), static_cast<int>(text.size()));
    // The search starts at the beginning each time and ends at the first zero, so a file with a
    // zero byte is searched only up to there.
    const size_t position = std::string_view(text_buffer).find(text);
    if (position == std::string_view::npos) return {};
    Con_Printf("Lo he encontrado?.. %d - %d\n", static_cast<int>(position), PR_BufferString(text_buffer).handle);
    // The string runs from the match to the end of the buffer's text, not just over the words
    // found.
    return PR_BufferString(text_buffer + position);
}

constexpr BuiltinRow kRows[] = {
    {86, Builtin<PF_OpenFile>},          {87, Builtin<PF_CloseFile>},       {88, Builtin<PF_ReadLine>},
    {89, Builtin<PF_WriteText>},         {112, Builtin<PF_ReadSectionKey>}, {114, Builtin<PF_LoadTextBuffer>},
    {115, Builtin<PF_SearchTextBuffer>},
};

}  // namespace

void PR_RegisterFileBuiltins() { PR_RegisterBuiltins(kRows); }

void PR_CloseFiles() {
    for (std::optional<OpenFile>& file : open_files) {
        // The client's programs keep their files. Clearing an entry frees its handle for the next
        // open.
        if (file && !PR_IsClientProgset(file->owner)) file.reset();
    }
}
