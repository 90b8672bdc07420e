#pragma once

struct SDL_Surface;

namespace engine {

// A framebuffer object with an RGBA8 colour buffer (a texture when it is to be shown elsewhere)
// and a 24-bit depth buffer. Lives in one GL context.
class FrameBuffer {
public:
    FrameBuffer() = default;
    ~FrameBuffer() = default;  // GL names go with Release, while the context is current
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // Makes (or remakes at a new size) the buffers; false when the driver refuses them.
    bool Ensure(int width, int height, bool colorTexture);
    void Release();
    // Drops the names without GL calls (their context is gone).
    void Forget();
    void Bind() const;
    bool made() const { return _framebuffer != 0; }
    unsigned name() const { return _framebuffer; }
    unsigned colorTexture() const { return _colorTexture; }
    int width() const { return _width; }
    int height() const { return _height; }

    // Reads a rectangle (from the bottom-left) of the bound framebuffer into an RGBA32 surface,
    // top row first. Null when it cannot.
    static SDL_Surface* ReadPixels(int x, int y, int width, int height);

private:
    unsigned _framebuffer = 0;
    unsigned _colorTexture = 0;
    unsigned _colorBuffer = 0;
    unsigned _depthBuffer = 0;
    int _width = 0;
    int _height = 0;
    bool _textured = false;
};

}  // namespace engine
