// The episodes of the base game and of its two expansions.
#include "ui/menus/levels.h"

#include "core/args.h"
#include "core/files.h"
#include "core/map_list.h"

namespace {

// Lists the episodes and levels from which a multiplayer game can be started, each level as a map
// name with the title shown for it. AllEpisodes takes the table of the running expansion, or the
// base table with one more episode filled at run time, and Menu_Episodes then strips what is not
// installed. Nothing is cached, so each call builds and checks the list anew. The names and titles
// are views of string literals and stay valid after the vectors are gone.
std::vector<MenuEpisode> BaseEpisodes() {
    return {
        {"Highwatch", {{"start", "The Observatory"}, {"ridge", "The Ridge"}}},
        {"The Lowlands",
         {{"vale1", "Ferry Landing"},
          {"vale2", "Reed Marsh"},
          {"vale3", "Old Mill"},
          {"vale4", "Toll Bridge"},
          {"vale5", "Orchard Wall"},
          {"vale6", "Market Cross"}}},
        {"The Quarries",
         {{"quarry1", "Slate Steps"},
          {"quarry2", "Winding House"},
          {"quarry3", "Flooded Cut"},
          {"quarry4", "Kiln Row"},
          {"quarry5", "Spoil Heaps"},
          {"quarry6", "Deep Seam"}}},
        {"The Coast",
         {{"coast1", "Salt Pans"},
          {"coast2", "Breakwater"},
          {"coast3", "Net Lofts"},
          {"coast4", "Sea Caves"},
          {"coast5", "Signal Rock"},
          {"coast6", "Last Harbour"}}},
        {"The Forest",
         {{"forest1", "Charcoal Camp"},
          {"forest2", "Hollow Oak"},
          {"forest3", "Boar Run"},
          {"forest4", "Standing Stones"},
          {"forest5", "Hunting Lodge"},
          {"forest6", "Heartwood"}}},
        {"The Summit",
         {{"summit1", "Goat Track"},
          {"summit2", "Rope Bridge"},
          {"summit3", "Ice Fall"},
          {"summit4", "Bell Cairn"},
          {"summit5", "Wind Gap"},
          {"summit6", "The Eyrie"}}},
        {"Arenas",
         {{"arena1", "Courtyard"},
          {"arena2", "Granary"},
          {"arena3", "Aqueduct"},
          {"arena4", "Sundial"},
          {"arena5", "Gatehouse"},
          {"arena6", "Four Stairs"}}},
    };
}

std::vector<MenuEpisode> CorvanthEpisodes() {
    return {
        {"The Causeway", {{"start", "First Milestone"}, {"causeway2", "Tide Gate"}, {"causeway3", "Far Bank"}}},
        {"The Canals", {{"canal1", "Lock Seven"}, {"canal2", "Barge Yard"}, {"canal3", "Weir House"}}},
        {"The Looms", {{"loom1", "Dye Vats"}, {"loom2", "Spindle Hall"}, {"loom3", "Drying Lofts"}}},
        {"The Archive", {{"archive1", "Reading Room"}, {"archive2", "Map Cellar"}, {"archive3", "Closed Stacks"}}},
        {"The Rookery", {{"rookery1", "Lead Roofs"}, {"rookery2", "Clock Loft"}, {"rookery3", "Weathervane"}}},
        {"Arenas", {{"yard1", "Fish Market"}, {"yard2", "Dry Dock"}, {"yard3", "Rotunda"}}},
    };
}

std::vector<MenuEpisode> MevorEpisodes() {
    return {
        {"The Dunes",
         {{"start", "Caravan Halt"},
          {"dune2", "Dry Well"},
          {"dune3", "Glass Flats"},
          {"dune4", "Buried Road"},
          {"dune5", "Oasis"}}},
        {"The Canyon",
         {{"canyon1", "Red Narrows"}, {"canyon2", "Cliff Houses"}, {"canyon3", "Echo Bend"}, {"canyon4", "Rim Walk"}}},
        {"The Terraces",
         {{"terrace1", "Water Stairs"},
          {"terrace2", "Fig Garden"},
          {"terrace3", "Star Court"},
          {"terrace4", "High Table"}}},
        {"Team Grounds",
         {{"field1", "Twin Wells"}, {"field2", "Two Banners"}, {"field3", "Middle Ground"}, {"field4", "Three Roads"}}},
    };
}

// The flags are tested in order, so Corvanth's table wins if both are set. An expansion returns
// early and gets no episode of extra maps.
std::vector<MenuEpisode> AllEpisodes() {
    if (COM_Expansions().corvanth) return CorvanthEpisodes();
    if (COM_Expansions().mevor) return MevorEpisodes();

    std::vector<MenuEpisode> episodes = BaseEpisodes();
    // Added before the loop, which fills it through back(). With no extra maps it stays empty, and
    // Menu_Episodes drops it like any other empty episode.
    episodes.push_back({"Extra Maps", {}});
    for (const std::string& map : COM_ExtraMaps()) episodes.back().levels.push_back({map, "Extra Map"});
    return episodes;
}

bool IsMissing(const MenuLevel& level) { return !COM_FileExists("maps/" + level.map + ".bsp"); }

}  // namespace

std::vector<MenuEpisode> Menu_Episodes() {
    std::vector<MenuEpisode> episodes = AllEpisodes();
    // Copied before anything is erased, since the erasing below may remove this very level. Both
    // [0] accesses rely on each table starting with an episode that has at least one level. For
    // the base game the copy is "Highwatch" with just "start".
    const MenuEpisode last_resort = {episodes[0].name, {episodes[0].levels[0]}};

    // Levels go first, because an episode can only be seen to be empty once its missing maps are
    // out. If vale1 to vale6 are all absent, "The Lowlands" is left with no levels and the next
    // line removes it whole.
    for (MenuEpisode& episode : episodes) std::erase_if(episode.levels, IsMissing);
    std::erase_if(episodes, [](const MenuEpisode& episode) { return episode.levels.empty(); });
    // Keeps the result non-empty, so a caller may read the first episode and its first level
    // without a check.
    if (episodes.empty()) episodes.push_back(last_resort);
    return episodes;
}
