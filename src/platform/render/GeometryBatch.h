#pragma once

#include <SDL_render.h>

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// Triangles collected for SDL_RenderGeometry. Consecutive triangles with the same texture go out in
// one call, in the order they were added, so painter's order holds. Buffers are kept between frames.
class GeometryBatch {
public:
    void Begin(SDL_Renderer* renderer);
    // Flushes first when the texture changes (null: untextured).
    void UseTexture(SDL_Texture* texture);
    int AddVertex(const glm::vec2& position, SDL_Color color, const glm::vec2& uv = {0.0f, 0.0f}) {
        _vertices.push_back({{position.x, position.y}, color, {uv.x, uv.y}});
        return static_cast<int>(_vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    // Corners in order around the quad.
    void AddQuad(const glm::vec2 corners[4], SDL_Color color, const glm::vec2 uvs[4]);
    void Flush();

    SDL_Renderer* renderer() const { return _renderer; }
    int drawCalls() const { return _drawCalls; }
    int triangles() const { return _triangles; }

private:
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace engine
