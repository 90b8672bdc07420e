/*
 * Turns the module's cameras, shapes, particles and texts into GL draw calls. Draw picks and
 * orders the cameras, DrawStack adds each one's overlays, and DrawCamera clears, sets the
 * viewport, then runs Build and Submit. Build fills the item lists, instances, batches, quads and
 * steps; Submit uploads and draws them. These lists are reused by the next camera, so each Build
 * must be submitted before another begins. The draw call and triangle counts are reset only in
 * Draw and so add up over the whole frame.
 */
#include "platform/render/FrameDrawer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/DrawUtil.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextCache.h"
#include "platform/render/WorldText.h"

namespace engine {
namespace {

bool Drawable(const Component* component) {
    // The object test comes first, and callers run this before asking for the object's layer, so a
    // component without an object never gets that far.
    return component->gameObject() && component->isActiveAndEnabled();
}

// Whether a sphere around `centre` (view space) of radius `reach` can show in the view.
bool InView(const CameraView& view, const Vector3& centre, float reach) {
    // The sphere is dropped only when it lies wholly outside the depth range. With nearClip 0.3, a
    // centre at z -0.5 and reach 1 touches 0.5 and is kept.
    if (centre.z + reach < view.nearClip || centre.z - reach > view.farClip) return false;
    // The half sizes are the same at every depth, so no perspective division is needed. With
    // halfWidth 5, x = -5.5 and reach 1 give 4.5, which is kept. Near the corners this may keep a
    // sphere that is just out of sight, which costs a draw but loses nothing.
    return std::abs(centre.x) - reach <= view.halfWidth && std::abs(centre.y) - reach <= view.halfHeight;
}

// Solids: grouped by what they look like so they batch, near first inside a group (the nearer
// ones then hide pixels the farther ones need not shade).
bool Batchable(const auto& a, const auto& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.batchKey != b.batchKey) return a.batchKey < b.batchKey;
    if (a.depth != b.depth) return a.depth < b.depth;
    // std::sort is not stable; the id settles ties so that equal depths do not swap places between
    // frames.
    return a.id < b.id;
}

bool FarFirst(const auto& a, const auto& b) {
    if (a.order != b.order) return a.order < b.order;
    // Group goes before depth: within one sorting order, group 0 is drawn under group 1 even where
    // it is nearer.
    if (a.group != b.group) return a.group < b.group;
    // Blending needs what lies behind to be there already, so depth 12 is drawn before depth 7.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.id < b.id;
}

// The rectangle holds x, y, width and height relative to the target's picture. A null colour
// clears depth alone and keeps the picture drawn so far.
void ClearRect(const DrawTarget& target, const glm::vec4& rect, const Color* color) {
    // glClear ignores the viewport but obeys the scissor, so this is what confines the clear to
    // the camera's part.
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.x + static_cast<int>(std::lround(rect.x)),
              target.y + static_cast<int>(std::lround(rect.y)), static_cast<int>(std::lround(rect.z)),
              static_cast<int>(std::lround(rect.w)));
    // With depth writes off, glClear would leave the depth buffer untouched.
    glDepthMask(GL_TRUE);
    GLbitfield what = GL_DEPTH_BUFFER_BIT;
    if (color) {
        glClearColor(color->r, color->g, color->b, color->a);
        what |= GL_COLOR_BUFFER_BIT;
    }
    glClear(what);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void FrameDrawer::Draw(RenderModule& module, RenderDevice& device, const DrawTarget& screen) {
    _drawCalls = 0;
    _triangles = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    // The scissor must be off here so that the clear also blackens the bars around a letter-boxed
    // picture.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    _cameras.clear();
    for (Camera* camera : module.cameras()) {
        if (Drawable(camera) && camera->renderType == CameraRenderType::Base) _cameras.push_back(camera);
    }
    // Insertion sort: stable, and it needs no buffer.
    for (size_t i = 1; i < _cameras.size(); ++i) {
        // The strict comparison keeps cameras of equal depth in the module's order. Depths 2, 0, 1
        // become 0, 2, 1 and then 0, 1, 2.
        for (size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    }

    // Pictures for textures first, so the screen can show them.
    for (Camera* camera : _cameras) {
        if (!camera->targetTexture) continue;
        FrameBuffer* target = camera->targetTexture->Target();
        // Without a target the camera is not drawn at all: the screen loop below also passes over
        // cameras that have a texture.
        if (!target) continue;
        const DrawTarget into{0, 0, 0, target->width(), target->height(), true};
        target->Bind();
        glDepthMask(GL_TRUE);
        // Alpha 0, unlike the screen's opaque black, so parts of the texture where nothing is
        // drawn stay see-through.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawStack(module, device, *camera, into);
    }
    // The loop above may have left a texture's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    for (Camera* camera : _cameras) {
        if (!camera->targetTexture) DrawStack(module, device, *camera, screen);
    }
    // The last camera may have covered only part of the picture; overlay handlers get the whole of
    // it, and a null camera in their context.
    glViewport(screen.x, screen.y, screen.width, screen.height);
    RenderContext context{screen.width, screen.height, nullptr, screen.offscreen};
    module.onOverlay.Raise(context);
}

void FrameDrawer::DrawStack(RenderModule& module, RenderDevice& device, Camera& camera,
                            const DrawTarget& target) {
    DrawCamera(module, device, camera, target, false);
    // By index: a hook may change the stack.
    for (size_t i = 0; i < camera.cameraStack.size(); ++i) {
        // An entry may be null, disabled, a base camera or the camera itself, and is then skipped.
        // An overlay's own stack is not followed, so stacks cannot recurse.
        Camera* overlay = camera.cameraStack[i].get();
        if (overlay && overlay != &camera && Drawable(overlay) &&
            overlay->renderType == CameraRenderType::Overlay)
            DrawCamera(module, device, *overlay, target, true);
    }
}

void FrameDrawer::DrawCamera(RenderModule& module, RenderDevice& device, Camera& camera,
                             const DrawTarget& target, bool overlay) {
    const CameraView view = camera.ViewFor(target.width, target.height);
    // An overlay clears only depth, whatever its own clear flags say, so it lands on top of the
    // picture below. A base camera with flags other than Depth and Color clears nothing here.
    if (overlay || camera.clearFlags == CameraClearFlags::Depth)
        ClearRect(target, view.pixelRect, nullptr);
    else if (camera.clearFlags == CameraClearFlags::Color)
        ClearRect(target, view.pixelRect, &camera.backgroundColor);
    // pixelRect starts at the picture's corner, not the framebuffer's: with target.x 100 and a
    // rect x of 270 the viewport begins at 370.
    glViewport(target.x + static_cast<int>(std::lround(view.pixelRect.x)),
               target.y + static_cast<int>(std::lround(view.pixelRect.y)),
               static_cast<int>(std::lround(view.pixelRect.z)),
               static_cast<int>(std::lround(view.pixelRect.w)));
    Build(module, device, view, camera.cullingMask);
    Submit(device, view);
    RenderContext context{target.width, target.height, &camera, target.offscreen};
    // Raised after Submit with this camera's viewport still set, so handlers draw over its
    // finished picture.
    module.onCameraRendered.Raise(context);
}

void FrameDrawer::Build(RenderModule& module, RenderDevice& device, const CameraView& view, LayerMask mask) {
    _opaqueItems.clear();
    _transparentItems.clear();
    for (ShapeRenderer* shape : module.shapes()) {
        if (!Drawable(shape) || !mask.Contains(shape->gameObject()->layer())) continue;
        const Bounds box = shape->bounds();
        const Vector3 centre = view.ToView(box.center);
        // The length of the extents reaches the box's corners, so the sphere holds the box from
        // any view angle: extents (1, 2, 2) give 3.
        const float reach = glm::length(box.extents);
        // The shadow is tested on its own, before the shape can be dropped, because a shape out of
        // view may still have its shadow in view. The doubled reach leaves a margin around the
        // ground point.
        if (shape->castShadow) {
            const Vector3 ground = view.ToView({box.center.x, ShapeRenderer::kGroundHeight, box.center.z});
            if (InView(view, ground, reach * 2.0f))
                _transparentItems.push_back(
                    {shape->sortingOrder, 0, ground.z, shape->GetInstanceID(), Kind::Shadow, shape});
        }
        if (!InView(view, centre, reach)) continue;
        const Item item{shape->sortingOrder,
                        shape->isFlat() ? 0 : 1,
                        centre.z,
                        shape->GetInstanceID(),
                        Kind::Shape,
                        shape};
        (shape->isTransparent() ? _transparentItems : _opaqueItems).push_back(item);
    }
    for (ParticleSystem* system : module.particleSystems()) {
        // Systems are not tested against the view; only empty, inactive or masked ones are
        // skipped.
        if (system->particleCount() == 0 || !Drawable(system) ||
            !mask.Contains(system->gameObject()->layer()))
            continue;
        // One depth, that of the system's transform, places all its particles in the order
        // together.
        const float depth = view.ToView(system->transform()->position()).z;
        _transparentItems.push_back(
            {system->sortingOrder, 1, depth, system->GetInstanceID(), Kind::Particles, system});
    }
    for (WorldText* text : module.texts()) {
        if (!Drawable(text) || !mask.Contains(text->gameObject()->layer())) continue;
        const Vector3 centre = view.ToView(text->transform()->position());
        if (centre.z < view.nearClip || centre.z > view.farClip) continue;
        // Texts outside the depth range never get to Prepare, and those it turns down are not
        // listed.
        if (!text->Prepare(view, module.textCache())) continue;
        _transparentItems.push_back(
            {text->sortingOrder, 1, centre.z, text->GetInstanceID(), Kind::Text, text});
    }
    std::sort(_opaqueItems.begin(), _opaqueItems.end(), Batchable<Item, Item>);
    std::sort(_transparentItems.begin(), _transparentItems.end(), FarFirst<Item, Item>);

    _instances.clear();
    _batches.clear();
    // Solids go first, so their batches fill the range from 0 to _opaqueBatches. Transparent
    // shapes add theirs behind it and are reached only through steps.
    for (const Item& item : _opaqueItems) AddMesh(device, *static_cast<ShapeRenderer*>(item.what), true);
    _opaqueBatches = _batches.size();
    _steps.clear();
    device.quads().Clear();
    for (const Item& item : _transparentItems) {
        // The cast is made for every kind, but the pointer is used only after the kind has been
        // checked.
        auto* shape = static_cast<ShapeRenderer*>(item.what);
        if (item.kind == Kind::Shape && !shape->isQuad()) {
            // Batching is off because each shape must keep its place in the far to near order. A
            // true result therefore means a new batch was added, and its index is size - 1.
            if (AddMesh(device, *shape, false))
                _steps.push_back({static_cast<int>(_batches.size() - 1), 0, 0, 0});
            continue;
        }
        AddQuads(device, item, view, module);
    }
}

bool FrameDrawer::AddMesh(RenderDevice& device, ShapeRenderer& shape, bool batch) {
    const glm::mat4 model = shape.ModelMatrix();
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    // Returning before anything is stored leaves no stray instance, and it keeps the inverse below
    // from dividing by a determinant near zero.
    if (std::abs(determinant) < 1e-12f) return false;  // squashed flat: nothing to see
    Texture* image = shape.image();
    const GpuMesh* mesh = &device.Mesh(shape.shape, shape.size);
    const MaterialPropertyBlock* block = shape.HasPropertyBlock() ? shape.firstBlock() : nullptr;
    const unsigned texture = image ? image->GlTexture() : 0u;
    // A negative determinant means the model flips handedness, as a scale of (-1, 1, 1) does,
    // which reverses the winding of its faces.
    const bool mirrored = determinant < 0.0f;
    const Color& c = shape.color;
    // The inverse transpose keeps normals perpendicular to their faces under uneven scale.
    _instances.push_back({model, glm::transpose(glm::inverse(linear)), glm::vec4(c.r, c.g, c.b, c.a)});
    if (batch && !block && !_batches.empty()) {
        MeshBatch& last = _batches.back();
        // A batch is drawn as one unbroken run of instances, so the new one must directly follow
        // it. With first 4 and count 3 the new instance has index 7, the size is 8, and 4 + 3 + 1
        // matches.
        if (last.mesh == mesh && !last.block && last.texture == texture && last.mirrored == mirrored &&
            last.first + last.count + 1 == _instances.size()) {
            ++last.count;
            return true;
        }
    }
    _batches.push_back({mesh, block, texture, mirrored, _instances.size() - 1, 1});
    return true;
}

void FrameDrawer::AddQuads(RenderDevice& device, const Item& item, const CameraView& view,
                           RenderModule& module) {
    QuadBatch& quads = device.quads();
    // The Append calls do not report how many quads they add; the count comes from the difference
    // to this mark.
    const size_t first = quads.quadCount();
    unsigned texture = device.whiteTexture();
    switch (item.kind) {
        case Kind::Shadow:
            static_cast<ShapeRenderer*>(item.what)->AppendShadow(quads);
            texture = device.shadowTexture();
            break;
        case Kind::Shape: {
            auto* shape = static_cast<ShapeRenderer*>(item.what);
            if (Texture* image = shape->image()) texture = image->GlTexture();
            shape->AppendQuad(quads, view);
            break;
        }
        case Kind::Particles: {
            auto* system = static_cast<ParticleSystem*>(item.what);
            Texture* image = system->texture ? system->texture : &module.particleTexture();
            texture = image->GlTexture();
            system->AppendQuads(quads, view);
            break;
        }
        case Kind::Text: {
            auto* text = static_cast<WorldText*>(item.what);
            texture = text->image() ? const_cast<TextImage*>(text->image())->GlTexture() : 0u;
            text->AppendQuad(quads, view);
            break;
        }
    }
    // Done before the comparison below, so quads without a texture can share a step with others
    // that use the white one.
    if (texture == 0) texture = device.whiteTexture();
    const size_t count = quads.quadCount() - first;
    if (count == 0) return;
    // Only the last step can grow, which keeps the draw order. Its quads end where the new ones
    // begin, as mesh steps add none. Two shadows in a row become one step of two quads, but a mesh
    // between them makes two steps.
    if (!_steps.empty() && _steps.back().mesh < 0 && _steps.back().texture == texture) {
        _steps.back().quadCount += count;
    } else {
        _steps.push_back({-1, texture, first, count});
    }
}

// Draws the batches from first up to but not including end. Submit must have set _instanceBuffer
// before.
void FrameDrawer::DrawMeshes(RenderDevice& device, const CameraView& view, size_t first, size_t end) {
    if (first >= end) return;
    ShaderProgram& program = device.litProgram();
    const RenderDevice::LitUniforms& at = device.lit();
    // Uniforms go to the program in use, and a quad step may have switched it, so program and
    // uniforms are set on every call.
    program.Use();
    glUniformMatrix4fv(at.viewProjection, 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    const Vector3& light = draw::LightDirection();
    glUniform3f(at.lightDirection, light.x, light.y, light.z);
    glUniform3f(at.viewForward, view.forward.x, view.forward.y, view.forward.z);
    // Quad steps turn culling off, so it is turned on again here.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    for (size_t i = first; i < end; ++i) {
        const MeshBatch& batch = _batches[i];
        glUniform1f(at.textured, batch.texture ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : device.whiteTexture());
        program.ApplyProperties(batch.block);
        // Our projection keeps the handedness of world space: outward faces run clockwise on screen.
        glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
        batch.mesh->DrawInstances(_instanceBuffer, batch.first, batch.count);
        ++_drawCalls;
        // Counted per instance: a 12-triangle mesh drawn 3 times adds 36.
        _triangles += batch.mesh->triangles() * static_cast<int>(batch.count);
    }
    // A mirrored last batch would otherwise leave the winding reversed for later drawing.
    glFrontFace(GL_CW);
}

void FrameDrawer::Submit(RenderDevice& device, const CameraView& view) {
    // Sets all the state it relies on, since handlers run between cameras and may have changed it.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // One upload serves both passes; batches address it by their first index.
    _instanceBuffer = device.UploadInstances(_instances.data(), _instances.size() * sizeof(MeshInstance));
    DrawMeshes(device, view, 0, _opaqueBatches);

    // Leaving here is fine for the state: blending is off and depth writes are on, just as at the
    // end.
    if (_steps.empty()) return;
    glEnable(GL_BLEND);
    // Alpha uses a factor of one so that coverage adds up, which matters in textures cleared to
    // alpha 0. Alpha 0.5 over 0 gives 0.5, where GL_SRC_ALPHA would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Solids still hide transparent things through the depth test, but transparent things do not
    // hide one another.
    glDepthMask(GL_FALSE);
    device.quads().Upload();
    const glm::mat4 viewProjection = view.ViewProjection();
    for (const Step& step : _steps) {
        if (step.mesh >= 0) {
            // An earlier quad step may have left the offset on, and it must not shift a mesh.
            glDisable(GL_POLYGON_OFFSET_FILL);
            DrawMeshes(device, view, static_cast<size_t>(step.mesh), static_cast<size_t>(step.mesh) + 1);
            continue;
        }
        // Quads lie on or stand in front of what they mark: a nudge keeps them from fighting it.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
        // A mesh step in between uses the lit program, so each quad step selects its own again.
        device.quadProgram().Use();
        glUniformMatrix4fv(device.quadViewProjection(), 1, GL_FALSE, glm::value_ptr(viewProjection));
        device.quads().Draw(step.firstQuad, step.quadCount, step.texture);
        ++_drawCalls;
        _triangles += static_cast<int>(step.quadCount * 2);
    }
    // Camera handlers run next and find the offset and blending off and depth writes on.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine
