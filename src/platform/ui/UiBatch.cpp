/*
 * Collects quads in drawing order, groups neighbours that can share a draw call, and sends them to
 * the GPU when they differ from the last upload. A frame goes Clear, then SetClip and Add as
 * needed, then Draw.
 */
#include "platform/ui/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/RenderDevice.h"

namespace engine {

void UiBatch::Clear() {
    _quads.Clear();
    _runs.clear();
    _added.clear();
    _clipped = false;
}

void UiBatch::SetClip(bool clipped, const UiRect& rect) {
    _clipped = clipped;
    _clip = rect;
}

void UiBatch::Add(const Vector3 corners[4], const glm::vec2 uvs[4], const Color& color, unsigned texture) {
    // Fully transparent quads are left out, so they neither count nor split a run.
    if (color.a <= 0.0f) return;
    const size_t first = _quads.quadCount();
    _quads.Add(corners, color, uvs);
    Quad& quad = _added.emplace_back();
    std::copy(corners, corners + 4, quad.corners);
    std::copy(uvs, uvs + 4, quad.uvs);
    quad.color = color;
    if (!_runs.empty()) {
        Run& last = _runs.back();
        // Only the last run may grow, which keeps the drawing order: textures A, A, B, A give runs
        // of 2, 1 and 1.
        if (last.texture == texture && last.clipped == _clipped && (!_clipped || last.clip == _clip)) {
            ++last.count;
            return;
        }
    }
    _runs.push_back({texture, first, 1, _clipped, _clip});
}

void UiBatch::Draw(RenderDevice& device, const glm::mat4& viewProjection, Vector2 screenSize) {
    if (_runs.empty()) return;
    if (_added != _uploaded) {
        _quads.Upload();
        _uploaded = _added;
        ++_uploads;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A viewport 1920 wide over a layout 960 wide gives 2, so a clip at x 100 starts 200 pixels
    // into the viewport.
    const float toX = static_cast<float>(viewport[2]) / std::max(1.0f, screenSize.x);
    const float toY = static_cast<float>(viewport[3]) / std::max(1.0f, screenSize.y);
    device.quadProgram().Use();
    glUniformMatrix4fv(device.quadViewProjection(), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over 0 stays 0.5 instead of
    // becoming 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Run& run : _runs) {
        if (run.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport[0] + static_cast<GLint>(std::lround(run.clip.x * toX)),
                      viewport[1] + static_cast<GLint>(std::lround(run.clip.y * toY)),
                      static_cast<GLsizei>(std::lround(run.clip.width * toX)),
                      static_cast<GLsizei>(std::lround(run.clip.height * toY)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Texture 0 stands for a plain coloured quad.
        _quads.Draw(run.first, run.count, run.texture ? run.texture : device.whiteTexture());
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void UiBatch::Release() {
    _quads.Release();
    _runs.clear();
    // With this list empty, the next filled batch differs from it and is uploaded again.
    _uploaded.clear();
}

}  // namespace engine
