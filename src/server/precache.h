// A list of the models or the sounds that a map uses. Messages name them by their place in it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/text.h"

// Place 0 always holds the empty name.
class PrecacheList {
public:
    static constexpr int kCapacity = 256;

    PrecacheList() { Add(""); }

    // Names are compared exactly.
    std::optional<int> Find(std::string_view name) const {
        const auto found = places_.find(name);
        if (found == places_.end()) return std::nullopt;
        return found->second;
    }

    // The place of the name, which is copied in when it is new; none when the list is full.
    std::optional<int> Add(std::string_view name) {
        if (const auto place = Find(name)) return place;
        if (size() == kCapacity) return std::nullopt;
        places_.emplace(name, size());
        names_.emplace_back(name);
        return size() - 1;
    }

    int size() const { return static_cast<int>(names_.size()); }
    std::span<const std::string> names() const { return names_; }

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> places_;
};
