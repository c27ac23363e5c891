// The words and blocks of a script file.
#include "model/script_reader.h"

#include <algorithm>
#include <cmath>

#include "core/files.h"
#include "core/math.h"
#include "core/text.h"

// Finds the text of a script and cuts it into words, blocks and numbers. The reader holds a view
// that shrinks from the front: Peek skips separators and shows a word, Take removes it, and the
// other methods build on these two. The view owns nothing, so the text must outlive the reader.
std::optional<std::string> LoadScriptFile(std::string_view name) {
    const std::string path = "scripts/" + std::string(name);
    if (!com_gamename.empty()) {
        if (std::optional<std::string> text = COM_LoadTextFile(com_gamename + "/" + path)) return text;
    }
    return COM_LoadTextFile(path);
}

std::string_view ScriptReader::Peek() {
    text_.remove_prefix(std::find_if_not(text_.begin(), text_.end(), IsSeparator) - text_.begin());
    return text_.substr(0, std::find_if(text_.begin(), text_.end(), IsSeparator) - text_.begin());
}

std::string_view ScriptReader::Take() {
    const std::string_view word = Peek();
    text_.remove_prefix(word.size());
    return word;
}

// What is left of the current block is skipped as well. In "big ogre {" the name is "ogre".
std::optional<std::string> ScriptReader::NextBlock() {
    std::string_view name;
    for (std::string_view word = Take(); !word.empty(); word = Take()) {
        if (word == "{") return std::string(name);
        name = word;
    }
    return std::nullopt;
}

std::optional<std::string> ScriptReader::NextKeyword() {
    const std::string_view word = Take();
    if (word.empty() || word == "}") return std::nullopt;
    return ToLower(word);
}

std::string_view ScriptReader::Word() { return Peek() == "}" ? std::string_view() : Take(); }

float ScriptReader::Number() {
    const float value = ParseFloat(Word()).value_or(0);
    // Infinity and NaN become 0 before Integer converts them.
    return std::isfinite(value) ? value : 0;
}

// Passing through a float keeps whole numbers exact up to 16777216.
int ScriptReader::Integer() { return ToInt(Number()); }
