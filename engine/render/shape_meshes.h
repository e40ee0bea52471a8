#pragma once
// The primitives levels, figures and weapons are built from, generated once per shape and size.
// Sizes follow MeshRenderer (box extents; ramp wedge; x = diameter and y = height for cylinders and
// capsules; x = diameter for spheres; x by z for planes).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_data.h"

namespace aegis {

// Texture coordinates run in metres across each face (a wall keeps its texture's scale at any
// size), or with `fitToFace` from 0 to 1 across each face (a crate's face shows its picture once).
MeshData makeBoxMesh(const glm::vec3& size, bool fitToFace = false);
MeshData makeRampMesh(const glm::vec3& size);
MeshData makeCylinderMesh(float diameter, float height, int segments = 16);
MeshData makeCapsuleMesh(float diameter, float height, int segments = 16, int stacks = 8);
MeshData makeSphereMesh(float diameter, int segments = 16, int stacks = 10);
MeshData makePlaneMesh(float width, float depth);
// Flat-shaded triangles from a collider-style list; triangles with an index out of range, a
// missing third index or no area are left out (reported through `dropped`).
MeshData makeTriangleMesh(const std::vector<glm::vec3>& vertices, const std::vector<int>& indices,
                          int* dropped = nullptr);

}  // namespace aegis
