// Reads numbered blocks and their settings.
#include "render/picture_script.h"

#include "core/text.h"
#include "model/script_reader.h"

// Reads what numbered script blocks have in common: NextNumberedBlock finds a block in the wanted
// range, and Read then takes in its settings one key and value at a time. A key that matches
// nothing still uses up its value, so the reader stays in step.
void PictureSettings::Read(ScriptReader& reader) {
    const std::string key = ToLower(reader.Word());
    const float value = reader.Number();
    if (key == "xsize") xsize = value;
    if (key == "ysize") ysize = value;
    if (key == "red") color.x = value;
    if (key == "green") color.y = value;
    if (key == "blue") color.z = value;
    if (key == "alpha") alpha = value;
}

std::optional<int> NextNumberedBlock(ScriptReader& reader, int first, int last) {
    while (const std::optional<std::string> name = reader.NextBlock()) {
        // Only the first character counts: "7b" gives 7, "12" gives 1 and ':' gives 10. An empty
        // name becomes -1, which a range from 0 upwards skips.
        const int number = name->empty() ? -1 : static_cast<unsigned char>(name->front()) - '0';
        if (number >= first && number <= last) return number;
        while (reader.NextKeyword()) continue;
    }
    return std::nullopt;
}
