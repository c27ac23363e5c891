// What the menus' pictures are built of: slabs of slate in a brass rim, and the kestrel's badge.
#pragma once

#include "sample/art/canvas.h"

namespace sample {

// The outline of a rectangle whose corners are cut off.
std::vector<Point> Chamfered(Point low, Point high, float cut);

// Weathered slate that darkens downwards.
void PaintSlab(Canvas& canvas, std::vector<Point> outline, float rim_width = 2);

void PaintDiamond(Canvas& canvas, Point centre, float radius, const Paint& paint);

// A hovering kestrel on a teal disc.
void PaintBadge(Canvas& canvas, Point centre, float radius);

}  // namespace sample
