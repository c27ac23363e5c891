// Every model of the sample.
#pragma once

#include "kit/mesh.h"

namespace sample::shapes {

// creatures.cpp
kit::Mesh KeeperMesh();
kit::Mesh WardenMesh();
kit::Mesh WispMesh();

// arms.cpp
kit::Mesh EmberlockMesh();
kit::Mesh EmberMesh();
kit::Mesh ShardMesh();
kit::Mesh BoltMesh(uint8_t color, float girth);
kit::Sprite BlastSprite();

// things.cpp
kit::Mesh TonicMesh();
kit::Mesh CaskMesh();
kit::Mesh ShieldMesh();
kit::Mesh BrazierMesh();
kit::Mesh FlameMesh();
kit::Mesh CrystalMesh();
kit::Mesh GrassMesh();

}  // namespace sample::shapes
