// A table of named script records, as the texture scripts and the model scripts both keep.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/console.h"
#include "core/text.h"
#include "model/script_reader.h"
#include "model/scripts.h"

// Turns script text into a vector of records and a map from lower-cased names to their indexes.
// Parse walks the blocks and hands each keyword to the caller's function, which must take that
// keyword's arguments from the reader itself. Record 0 is a default record that no block fills, so
// Find can return 0 for a missing name.
template <typename Script>
class ScriptTable {
public:
    using KeywordReader = void (*)(Script& script, std::string_view keyword, ScriptReader& reader);

    // Replaces the records with the blocks of the text.
    void Parse(std::string_view text, KeywordReader read_keyword) {
        *this = {};
        ScriptReader reader(text);
        while (const std::optional<std::string> name = reader.NextBlock()) {
            // Record 0 counts too, so at most 511 blocks are kept.
            if (size() == kMaxScripts) {
                Con_Printf("Too many scripts: '%s' and those after it are ignored\n", name->c_str());
                return;
            }
            // emplace leaves an existing entry alone, so the first of two blocks with one name is
            // found.
            if (!name->empty()) first_by_name_.emplace(ToLower(*name), size());
            Script& script = records_.emplace_back();
            script.name = *name;
            while (const std::optional<std::string> keyword = reader.NextKeyword()) {
                read_keyword(script, *keyword, reader);
            }
        }
    }

    int Find(std::string_view name) const {
        const auto found = first_by_name_.find(ToLower(name));
        return found == first_by_name_.end() ? 0 : found->second;
    }

    int size() const { return static_cast<int>(records_.size()); }
    Script& operator[](int index) { return records_[index]; }

private:
    std::vector<Script> records_ = std::vector<Script>(1);
    std::unordered_map<std::string, int> first_by_name_;
};
