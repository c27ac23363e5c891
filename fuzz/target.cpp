#include "fuzz/target.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

auto& Targets() {
    static std::map<std::string_view, FuzzTarget> targets;
    return targets;
}

}  // namespace

AddFuzzTarget::AddFuzzTarget(const FuzzTarget& target) { Targets().emplace(target.name, target); }

const FuzzTarget& FindFuzzTarget(std::string_view name) {
    if (const auto found = Targets().find(name); found != Targets().end()) return found->second;
    std::string names;
    for (const auto& [known, target] : Targets()) names += ' ' + std::string(known);
    std::fprintf(stderr, "The first argument is one of:%s\n", names.c_str());
    std::exit(EXIT_FAILURE);
}

void ReportFind(std::string_view what) {
    std::fprintf(stderr, "FIND: %s\n", std::string(what).c_str());
    std::abort();
}
