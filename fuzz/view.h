// Stands in for the client, to have the renderer draw whatever a loader has accepted. Follows StartClient.
#pragma once

#include <string_view>

#include "model/model.h"
#include "scene/entity.h"

// Forgets the last map with all its models, and loads another. Null when it is refused without an error.
model_t* LoadWorld(std::string_view name);

// Makes that map the client's, with no entities.
void EnterWorld();

entity_t& ShowEntity(model_t& model, Vec3 origin);

// Lets a moment pass, and draws a few pixels of the view.
void DrawView(Vec3 eye, Vec3 angles = {});
