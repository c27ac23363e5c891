// Turns the anchored positions of HUD elements into screen positions.
#pragma once

#include "scene/entity.h"
#include "scene/hud.h"
#include "video/draw.h"

// For a position from the server. It places the picture's upper left corner.
ScreenPoint Hud_PlaceFromWire(HudAnchor anchor, ScreenPoint position);

// For a position from this machine, where 2000 is the centre. It places the picture's middle or its nearest edge.
ScreenPoint Hud_PlaceByAnchor(int anchor, float x, float y, const pic_t* picture);

// Shows an entity whose model is a picture in this frame. Its origin holds x, y and the anchor.
void Hud_AddEntityPicture(const entity_t& entity);
