#include "platform/render/FrameDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/WorldText.h"

namespace engine {
namespace {

bool Drawable(const Component* component) {
    return component->gameObject() && component->isActiveAndEnabled();
}

// Whether a sphere around `centre` (view space) of radius `reach` can show in the view.
bool InView(const CameraView& view, const Vector3& centre, float reach) {
    if (centre.z + reach < view.nearClip || centre.z - reach > view.farClip) return false;
    return std::abs(centre.x) - reach <= view.halfWidth && std::abs(centre.y) - reach <= view.halfHeight;
}

}  // namespace

void FrameDrawer::Draw(RenderModule& module, SDL_Renderer* renderer, int width, int height, bool offscreen) {
    _drawCalls = 0;
    _triangles = 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    _cameras.clear();
    for (Camera* camera : module.cameras()) {
        if (Drawable(camera) && camera->renderType == CameraRenderType::Base) _cameras.push_back(camera);
    }
    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // Pictures for textures first, so the screen can show them.
    for (Camera* camera : _cameras) {
        if (!camera->targetTexture) continue;
        SDL_Texture* target = camera->targetTexture->GetSDLTexture(renderer);
        if (!target || SDL_SetRenderTarget(renderer, target) != 0) continue;
        RenderContext context{renderer, camera->targetTexture->width(), camera->targetTexture->height(),
                              nullptr, true};
        DrawStack(module, *camera, context);
    }
    SDL_SetRenderTarget(renderer, nullptr);

    RenderContext screen{renderer, width, height, nullptr, offscreen};
    for (Camera* camera : _cameras) {
        if (!camera->targetTexture) DrawStack(module, *camera, screen);
    }
    SDL_RenderSetViewport(renderer, nullptr);
    module.onOverlay.Raise(screen);
}

void FrameDrawer::DrawStack(RenderModule& module, Camera& camera, const RenderContext& target) {
    DrawCamera(module, camera, target, false);
    // Copy the handles: a hook may change the stack.
    for (size_t i = 0; i < camera.cameraStack.size(); ++i) {
        Camera* overlay = camera.cameraStack[i].get();
        if (overlay && overlay != &camera && Drawable(overlay) &&
            overlay->renderType == CameraRenderType::Overlay)
            DrawCamera(module, *overlay, target, true);
    }
}

void FrameDrawer::DrawCamera(RenderModule& module, Camera& camera, const RenderContext& target,
                             bool overlay) {
    SDL_Renderer* renderer = target.renderer;
    const CameraView view = camera.ViewFor(target.width, target.height);
    const SDL_Rect viewport{
        static_cast<int>(std::lround(view.pixelRect.x)),
        static_cast<int>(std::lround(target.height - view.pixelRect.y - view.pixelRect.w)),
        static_cast<int>(std::lround(view.pixelRect.z)), static_cast<int>(std::lround(view.pixelRect.w))};
    SDL_RenderSetViewport(renderer, &viewport);
    if (!overlay && camera.clearFlags == CameraClearFlags::Color) {
        const Color& c = camera.backgroundColor;
        auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        SDL_RenderFillRect(renderer, nullptr);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    const LayerMask mask = camera.cullingMask;

    _shapes.clear();
    for (ShapeRenderer* shape : module.shapes()) {
        if (!Drawable(shape) || !mask.Contains(shape->gameObject()->layer())) continue;
        const Bounds box = shape->bounds();
        const Vector3 centre = view.ToView(box.center);
        if (!InView(view, centre, glm::length(box.extents))) continue;
        _shapes.push_back(
            {shape->sortingOrder, shape->isFlat() ? 0 : 1, centre.z, shape->GetInstanceID(), shape});
    }
    std::sort(_shapes.begin(), _shapes.end());

    _systems.clear();
    for (ParticleSystem* system : module.particleSystems()) {
        if (system->particleCount() == 0 || !Drawable(system) ||
            !mask.Contains(system->gameObject()->layer()))
            continue;
        const float depth = view.ToView(system->transform()->position()).z;
        _systems.push_back({system->sortingOrder, 0, depth, system->GetInstanceID(), system});
    }
    std::sort(_systems.begin(), _systems.end());

    _texts.clear();
    for (WorldText* text : module.texts()) {
        if (!Drawable(text) || !mask.Contains(text->gameObject()->layer())) continue;
        const Vector3 centre = view.ToView(text->transform()->position());
        if (centre.z < view.nearClip || centre.z > view.farClip) continue;
        _texts.push_back({text->sortingOrder, 0, centre.z, text->GetInstanceID(), text});
    }
    std::sort(_texts.begin(), _texts.end());

    _batch.Begin(renderer);
    for (auto& item : _shapes) item.what->Draw(_batch, view, _scratch);
    for (auto& item : _systems) item.what->Draw(_batch, view, module.particleTexture());
    for (auto& item : _texts) item.what->Draw(_batch, view, module.textCache());
    _batch.Flush();
    _drawCalls += _batch.drawCalls();
    _triangles += _batch.triangles();

    SDL_RenderSetViewport(renderer, nullptr);
    RenderContext context = target;
    context.camera = &camera;
    module.onCameraRendered.Raise(context);
}

}  // namespace engine
