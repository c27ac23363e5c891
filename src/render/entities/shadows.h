// Shadows: a mesh pressed flat on the ground below it.
#pragma once

struct entity_t;
struct EntityPlacement;
struct PosedMesh;

// An MDL's follows the slope of the ground. `brightness` is that of the light on the entity.
void GL_DrawAliasBlendedShadow(const entity_t& entity, const PosedMesh& mesh, const EntityPlacement& placement,
                               float brightness);

// An MD2's is flattened in the model's own turned space, and leant back against its pitch and roll.
void R_DrawMd2Shadow(const entity_t& entity, const PosedMesh& mesh, const EntityPlacement& placement);
