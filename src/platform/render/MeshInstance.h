#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What the shape shader reads per drawn shape: its placement, the matrix for its normals and its
// colour. Laid out as the instance buffer holds it.
struct MeshInstance {
    glm::mat4 model;
    glm::mat3 normalMatrix;
    glm::vec4 color;
};

}  // namespace engine
