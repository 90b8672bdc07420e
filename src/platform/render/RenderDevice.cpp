/*
 * Builds and owns the GL objects that drawing shares: two shader programs, the shape meshes, two
 * generated textures and a growing instance buffer. Create takes over a context and hands out a
 * device only if Build succeeds; after that, Mesh and UploadInstances fill in capsules and
 * instance storage on demand. The destructor frees it all in the same context, which it makes
 * current first. A device has to be gone before the next is created, because its destructor sets
 * the live context id back to 0.
 */
#include "platform/render/RenderDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/GpuTexture.h"
#include "platform/render/ShapeMesh.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Raised before use, so device ids start at 1 and 0 is left for having no live context.
uint64_t g_nextDeviceId = 0;

constexpr int kShadowTextureSize = 64;
constexpr float kShadowCore = 0.35f;  // of the radius, fully dark

// Shapes: one directional light plus ambient, then the material's rim glow, emission and flash.
constexpr const char* kLitVertex = R"(#version 300 es
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
in vec4 aColor;
in mat4 aModel;
in mat3 aNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 _MainTex_ST;
out vec3 vNormal;
out vec2 vUv;
out vec4 vBaseColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    vBaseColor = aColor;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// Light scales the colour from 0.55 for a surface turned away to 0.55 + 0.45 = 1 for one facing
// the light. The rim has a quarter of its strength where the surface faces the view and all of it
// at the silhouette. Flash is mixed in after light, rim and emission, so at 1 it replaces them
// all; alpha is scaled separately.
constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vBaseColor;
uniform float uTextured;
uniform vec3 uLightDirection;
uniform vec3 uViewForward;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
uniform float _Fade;
uniform vec4 _EmissionColor;
uniform vec4 _FlashColor;
uniform float _FlashAmount;
uniform float _Flash;
uniform vec4 _RimColor;
uniform float _RimIntensity;
out vec4 outColor;
const float kAmbient = 0.55;
const float kDiffuse = 0.45;
void main() {
    vec3 n = normalize(vNormal);
    vec4 c = vBaseColor * _Color;
    if (uTextured > 0.5) c *= texture(_MainTex, vUv);
    c.rgb *= kAmbient + kDiffuse * max(0.0, dot(n, uLightDirection));
    if (_RimIntensity > 0.0) {
        float edge = 1.0 - min(1.0, abs(dot(n, uViewForward)));
        c.rgb = mix(c.rgb, _RimColor.rgb, clamp(_RimIntensity * (0.25 + 0.75 * edge), 0.0, 1.0));
    }
    c.rgb += _EmissionColor.rgb;
    c.rgb = mix(c.rgb, _FlashColor.rgb, clamp(max(_FlashAmount, _Flash), 0.0, 1.0));
    c.a *= _Alpha * _Fade;
    outColor = c;
}
)";

// Quads: the colour was worked out when they were made.
constexpr const char* kQuadVertex = R"(#version 300 es
in vec3 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace

// The context must be non-null and already current, since Build makes GL calls straight away. It
// is stored before Build because a failed device is destroyed on return, and the destructor uses
// it.
std::unique_ptr<RenderDevice> RenderDevice::Create(std::unique_ptr<GlContext> context, std::string& error) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->_context = std::move(context);
    device->_id = ++g_nextDeviceId;
    GpuTexture::SetLiveContext(device->_id);
    if (!device->Build(error)) return nullptr;
    return device;
}

// Stops at the first program that fails, leaving its message in `error`. The order of the meshes
// in _shapes must match the indices that Mesh returns.
bool RenderDevice::Build(std::string& error) {
    if (!_lit.Build(kLitVertex, kLitFragment, error) || !_quad.Build(kQuadVertex, kQuadFragment, error))
        return false;
    // The order follows the fields of LitUniforms.
    _litUniforms = {_lit.Location("uViewProjection"), _lit.Location("uTextured"),
                    _lit.Location("uLightDirection"), _lit.Location("uViewForward")};
    // glUniform1i acts on the program in use, so each program is selected before its sampler is
    // pointed at texture unit 0.
    _lit.Use();
    glUniform1i(_lit.Location("_MainTex"), 0);
    _quad.Use();
    glUniform1i(_quad.Location("uTexture"), 0);
    _quadViewProjection = _quad.Location("uViewProjection");
    _shapes[0].Upload(ShapeMesh::Box());
    _shapes[1].Upload(ShapeMesh::Ellipsoid());
    _shapes[2].Upload(ShapeMesh::Cylinder());
    _shapes[3].Upload(ShapeMesh::GroundQuad());
    _white = MakeTexture(1, false);
    _shadow = MakeTexture(kShadowTextureSize, true);
    return true;
}

// The pixels start as opaque white, which is the whole result unless `round` is set. The returned
// name belongs to the caller.
unsigned RenderDevice::MakeTexture(int size, bool round) {
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
    if (round) {
        // Dark over the middle, fading smoothly to nothing at the rim.
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Pixel centres are mapped to -1..1, so the circle is centred between the middle
                // pixels: with size 64, x = 0 gives about -0.984.
                const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // A smoothstep from the core to the rim: d = 0.675 gives t = 0.5 and alpha 0.5.
                // The clamp keeps the core at 1 and the corners, where d exceeds 1, at 0.
                const float t = std::clamp((d - kShadowCore) / (1.0f - kShadowCore), 0.0f, 1.0f);
                const float alpha = 1.0f - t * t * (3.0f - 2.0f * t);
                uint8_t* p = &pixels[(static_cast<size_t>(y) * size + x) * 4];
                p[0] = p[1] = p[2] = 0;
                p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
            }
        }
    }
    unsigned name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // There is only one mip level, and GL's default minifying filter needs a full chain, so the
    // texture would not be complete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// The buffer is left bound to GL_ARRAY_BUFFER, even for zero bytes, and keeps its name when it
// grows.
unsigned RenderDevice::UploadInstances(const void* data, size_t bytes) {
    if (!_instanceBuffer) glGenBuffers(1, &_instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    if (bytes > _instanceCapacity) {
        // With 1000 bytes held, a request for 1200 reserves 2000 and one for 5000 reserves 5000.
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    return _instanceBuffer;
}

// `size` matters only for capsules; the other shapes share one mesh each, whatever their size.
const GpuMesh& RenderDevice::Mesh(RenderShape shape, const Vector3& size) {
    switch (shape) {
        case RenderShape::Box:
            return _shapes[0];
        case RenderShape::Ellipsoid:
            return _shapes[1];
        case RenderShape::Cylinder:
            return _shapes[2];
        case RenderShape::Decal:
        case RenderShape::Sprite:
            return _shapes[3];
        case RenderShape::Capsule:
            break;
    }
    // Signs are dropped, so a mirrored capsule finds the same mesh: (-1, 2, 1) and (1, 2, 1) share
    // a key. Entries stay until the device is destroyed, so returned references stay valid that
    // long.
    const std::array<float, 3> key{std::abs(size.x), std::abs(size.y), std::abs(size.z)};
    auto found = _capsules.find(key);
    if (found == _capsules.end()) {
        ShapeMesh mesh;
        ShapeMesh::BuildCapsule(mesh, size);
        auto gpu = std::make_unique<GpuMesh>();
        gpu->Upload(mesh);
        found = _capsules.emplace(key, std::move(gpu)).first;
    }
    return *found->second;
}

RenderDevice::~RenderDevice() {
    // GL deletes names in whichever context is current, so this comes before any release. _context
    // is the first member and so is destroyed last, after the others.
    _context->MakeCurrent();
    Texture::ReleaseAllGpu();
    _lit.Release();
    _quad.Release();
    for (auto& mesh : _shapes) mesh.Release();
    for (auto& [size, mesh] : _capsules) mesh->Release();
    _quads.Release();
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    _offscreen.Release();
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_shadow);
    GpuTexture::SetLiveContext(0);
}

}  // namespace engine
