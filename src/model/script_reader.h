// Reads the syntax that the script files share: words between blanks, and named blocks of keywords with arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a file under "scripts/", taken from the folder of the "-game" name before the plain one.
std::optional<std::string> LoadScriptFile(std::string_view name);

class ScriptReader {
public:
    explicit ScriptReader(std::string_view text) : text_(text) {}

    // Moves into the next block and gives its name, the last word before the "{"; none at the end of the text.
    std::optional<std::string> NextBlock();

    // The next word of the block, in lower case; none at its end. The end of the text closes a block too.
    std::optional<std::string> NextKeyword();

    // Arguments. Neither takes the "}" of a block that ends early; a number is finite, and 0 when it is none.
    std::string_view Word();
    float Number();
    int Integer();

private:
    std::string_view Peek();
    std::string_view Take();

    std::string_view text_;
};
