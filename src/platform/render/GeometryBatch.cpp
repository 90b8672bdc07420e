/*
 * Collects vertices and indices and sends them to SDL in as few calls as texture changes allow.
 * Begin resets a frame, UseTexture and the Add methods fill it, and a last Flush is needed to draw
 * what is still pending.
 */
#include "platform/render/GeometryBatch.h"

namespace engine {

void GeometryBatch::Begin(SDL_Renderer* renderer) {
    _renderer = renderer;
    _texture = nullptr;
    _vertices.clear();
    _indices.clear();
    _drawCalls = 0;
    _triangles = 0;
}

void GeometryBatch::UseTexture(SDL_Texture* texture) {
    if (texture == _texture) return;
    // Pending triangles belong to the old texture, so they must go out before it is replaced.
    Flush();
    _texture = texture;
}

void GeometryBatch::AddQuad(const glm::vec2 corners[4], SDL_Color color, const glm::vec2 uvs[4]) {
    const int first = AddVertex(corners[0], color, uvs[0]);
    AddVertex(corners[1], color, uvs[1]);
    AddVertex(corners[2], color, uvs[2]);
    AddVertex(corners[3], color, uvs[3]);
    // Both triangles share the diagonal from corner 0 to corner 2: with `first` at 8 the indices
    // are 8, 9, 10 and 8, 10, 11.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void GeometryBatch::Flush() {
    if (!_renderer || _indices.empty()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_drawCalls;
    _triangles += static_cast<int>(_indices.size() / 3);
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
