// An MDL or MD2 model in the pose of this moment: worked out once, and then drawn as skin, self-lit texels and shadow.
#pragma once

#include <span>

#include "model/alias.h"
#include "video/batch.h"

struct entity_t;
class MeshShading;

// Valid until the next mesh is posed or anything is loaded.
struct PosedMesh {
    std::span<const MeshCommand> commands;
    std::span<const Vertex> vertices;  // lit, and in the model's own space
    int triangles = 0;
    int texture = 0;
    int fullbright_mask = 0;

    // Adds it to the batch, with each vertex as `change` returns it.
    template <typename Change>
    void Emit(Change change) const {
        for (const MeshCommand& command : commands) {
            const std::span<Vertex> run = command.fan ? Batch_Fan(command.count) : Batch_Strip(command.count);
            for (size_t i = 0; i < run.size(); ++i) run[i] = change(vertices[command.first + i]);
        }
    }
};

// A frame or a skin that the model lacks counts as its first.
PosedMesh R_SetupAliasFrame(entity_t& entity, const MeshShading& shading, float alpha);
PosedMesh R_SetupZ2AliasFrame(entity_t& entity, const MeshShading& shading);
