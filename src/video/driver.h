// The context's side of the state cache. Only video's own files use this.
#pragma once

#include <span>

#include "video/batch.h"

// Puts a new context into the standing state.
void Driver_Init();
void Driver_Shutdown();
bool Driver_IsReady();

// Looks the second texture unit's entry points up, and says whether the driver has them.
bool Driver_EnableMultitexture();

// Changes whatever differs from the state applied last.
void Driver_Apply(const DrawState& state);

// Points the arrays at these vertices and draws them under the state applied last.
void Driver_Draw(Primitive primitive, const Vertex* vertices, std::span<const VertexIndex> indices);

// Draws what is batched, which may use the texture's old pixels, and binds the texture so that it can be changed.
void Driver_EditTexture(int texture);
