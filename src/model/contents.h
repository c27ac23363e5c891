// What fills a region of a map.
#pragma once

// Maps may use further negative values (currents); everything but Solid can be moved through.
enum class Contents : int {
    None = 0,  // a node rather than a leaf, or no contents asked for
    Empty = -1,
    Solid = -2,
    Water = -3,
    Slime = -4,
    Lava = -5,
    Sky = -6,
};

constexpr bool IsLiquid(Contents contents) {
    return contents == Contents::Water || contents == Contents::Slime || contents == Contents::Lava;
}
