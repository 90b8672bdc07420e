/*
 * Shared helpers for render tests: they build simple cameras and shapes, and read screenshots back
 * for checking. The usual path is to save a picture to ScreenshotPath, load it as a Picture,
 * project a world point through the camera and test the colour found there. The camera must still
 * report points for a screen of the picture's size, because nothing here rescales them.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ShapeRenderer.h"

namespace engine::testing {

// Channels are ints so that a failed check prints numbers instead of characters. The default, all
// zeros, also stands for a point outside the picture.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Lives in the same namespace as Rgba so that GoogleTest finds it when printing a failed
// comparison.
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A PNG read back from disk.
class Picture {
public:
    // A file that cannot be loaded or converted leaves the picture empty with width 0, so ok()
    // returns false. Converting to RGBA32 first gives every picture the same four-byte layout.
    explicit Picture(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return;
        width = rgba->w;
        height = rgba->h;
        pixels.resize(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            // SDL may pad its rows, so pitch can exceed width * 4. Copying row by row leaves the
            // buffer tightly packed, which the index in At relies on.
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            std::copy(row, row + width * 4, pixels.begin() + static_cast<long>(y) * width * 4);
        }
        SDL_FreeSurface(rgba);
    }
    bool ok() const { return width > 0; }
    // Row 0 at the top, as stored.
    Rgba At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // The pixel under a screen point (origin bottom-left, as cameras report them).
    Rgba AtScreen(const Vector3& screen) const {
        // Flips the vertical axis: in a picture 160 high, screen y 100 is row 60.
        return At(static_cast<int>(screen.x), static_cast<int>(static_cast<float>(height) - screen.y));
    }
    Rgba Under(const Camera& camera, const Vector3& world) const {
        return AtScreen(camera.WorldToScreenPoint(world));
    }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The limits leave room for shading, yet the low bounds on the other two channels rule out white
// and mixed colours.
inline bool Reddish(const Rgba& c) {
    return c.r > 150 && c.g < 40 && c.b < 40;
}
inline bool Greenish(const Rgba& c) {
    return c.g > 150 && c.r < 40 && c.b < 40;
}
inline bool Bluish(const Rgba& c) {
    return c.b > 150 && c.r < 40 && c.g < 40;
}

// The game's view: 50 up, looking down 30 degrees at the origin from 86.6 behind.
inline Camera* MakeTiltedCamera(float orthographicSize, const Color& background,
                                const char* name = "Camera") {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition({0, 50, -86.60254f});
    object->transform()->SetEulerAngles({30, 0, 0});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return camera;
}

// Returns the renderer so that callers can set further fields, such as castShadow.
inline ShapeRenderer* MakeShape(const char* name, RenderShape shape, const Vector3& position,
                                const Vector3& size, const Color& color) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* renderer = object->AddComponent<ShapeRenderer>();
    renderer->shape = shape;
    renderer->size = size;
    renderer->color = color;
    return renderer;
}

inline std::string ScreenshotPath(const std::string& dataDir, const std::string& name) {
    return (std::filesystem::path(dataDir) / (name + ".png")).string();
}

}  // namespace engine::testing
