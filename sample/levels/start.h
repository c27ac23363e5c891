// The first map, an observatory. North is up, and the numbers are the heights of the floors:
//
//                      tower 192, its lift to the belvedere 448 and the exit
//                        |
//     teleporter ....> terrace 192
//        |               |
//      forge -128      yard 96
//        |               |  door
//        |             dais 96
//        |               |  stairs
//     cistern -128 --- hall 0 --- library 0
//                slope   |
//                      porch 0
#pragma once

#include "kit/map.h"

namespace sample::start {

void BuildYard(kit::Map& map);
void BuildHalls(kit::Map& map);
void BuildUndercroft(kit::Map& map);

}  // namespace sample::start
