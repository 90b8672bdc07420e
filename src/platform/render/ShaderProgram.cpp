/*
 * Compiles and links a GL program, collects its material uniforms and feeds them from property
 * blocks. Build lists the uniforms once; ApplyProperties then finds each entry's uniform through a
 * table indexed by property id and filled on demand. A flag records whether values may differ from
 * the defaults, so the reset is skipped when nothing was overridden. Values go to the program in
 * use, so call Use before ApplyProperties. The destructor makes no GL calls; Release is what
 * deletes the program, and it needs the context current.
 */
#include "platform/render/ShaderProgram.h"

#include <GLES3/gl3.h>

#include "platform/render/Shader.h"

namespace engine {
namespace {

// On failure returns 0 with the stage and GL's log in `error`; the shader object is already
// deleted, so the caller has nothing to clean up for it.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

bool EndsWith(const std::string& text, const char* tail) {
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fills all four components whatever the uniform's type; ResetDefaults sends as many as the type
// takes. "_RimColor" gives four ones, "_EmissionColor" four zeros despite its ending, and
// "_MainTex_ST" gives (1, 1, 0, 0).
void DefaultsFor(const std::string& name, float out[4]) {
    const bool white = EndsWith(name, "Color") && name != "_EmissionColor";
    const float one = white || name == "_Alpha" || name == "_Fade" ? 1.0f : 0.0f;
    for (int i = 0; i < 4; ++i) out[i] = one;
    if (name == "_MainTex_ST") {
        out[0] = out[1] = 1.0f;
        out[2] = out[3] = 0.0f;
    }
}

}  // namespace

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    // Lets Build run again on the same object. A failed build leaves it with no program, not with
    // the previous one.
    Release();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    // Slots must be bound before linking, since a binding takes effect only at the next link. A
    // matrix uses one slot per column: aModel fills 4 to 7 and aNormalMatrix 8 to 10.
    glBindAttribLocation(_program, kPosition, "aPosition");
    glBindAttribLocation(_program, kNormal, "aNormal");
    glBindAttribLocation(_program, kUv, "aUv");
    glBindAttribLocation(_program, kColor, "aColor");
    glBindAttribLocation(_program, kModel, "aModel");
    glBindAttribLocation(_program, kNormalMatrix, "aNormalMatrix");
    glLinkProgram(_program);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        Release();
        return false;
    }
    GLint count = 0;
    glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        // Samplers are left out because textures are not set through property values here.
        if (name[0] != '_' || type == GL_SAMPLER_2D) continue;
        Uniform uniform{name, glGetUniformLocation(_program, name), type, {}};
        DefaultsFor(uniform.name, uniform.defaults);
        _properties.push_back(uniform);
    }
    // glUniform calls write to the current program, so it must be in use before the defaults are
    // sent. It stays in use after Build returns.
    Use();
    ResetDefaults();
    return true;
}

void ShaderProgram::Release() {
    if (_program) glDeleteProgram(_program);
    _program = 0;
    _properties.clear();
    // The slots hold indices into _properties, so they are valid only for that list and must go
    // with it.
    _byPropertyId.clear();
    _changed = true;
}

void ShaderProgram::Use() const {
    glUseProgram(_program);
}

int ShaderProgram::Location(const char* name) const {
    return glGetUniformLocation(_program, name);
}

void ShaderProgram::ResetDefaults() {
    for (const Uniform& uniform : _properties) {
        const float* v = uniform.defaults;
        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, v[0]);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(uniform.location, v[0], v[1]);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(uniform.location, v[0], v[1], v[2]);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(uniform.location, v[0], v[1], v[2], v[3]);
                break;
            default:
                break;
        }
    }
    _changed = false;
}

// Returns an index into _properties, or -1 when the program has no such uniform. A miss is
// remembered too, so the search by name runs once per id until the next Release.
int ShaderProgram::SlotFor(int propertyId) {
    if (propertyId < 0) return -1;
    if (static_cast<size_t>(propertyId) >= _byPropertyId.size())
        _byPropertyId.resize(static_cast<size_t>(propertyId) + 1);  // grows once per new property name
    Slot& slot = _byPropertyId[static_cast<size_t>(propertyId)];
    if (slot.uniform == -2) {
        slot.uniform = -1;
        const std::string& name = Shader::PropertyName(propertyId);
        for (size_t i = 0; i < _properties.size(); ++i) {
            if (_properties[i].name == name) slot.uniform = static_cast<int>(i);
        }
    }
    return slot.uniform;
}

// A null block still matters: it restores what the previous renderer changed. If one renderer sets
// "_Alpha" to 0.5 and the next has no block, the reset writes 1 again and clears the flag; a third
// without a block then sends nothing.
void ShaderProgram::ApplyProperties(const MaterialPropertyBlock* block) {
    if (_changed) ResetDefaults();
    if (!block) return;
    for (const auto& entry : block->entries()) {
        if (entry.kind == MaterialPropertyBlock::Kind::Texture) continue;  // bound by the drawer
        const int index = SlotFor(entry.id);
        if (index < 0) continue;
        const Uniform& uniform = _properties[static_cast<size_t>(index)];
        const glm::vec4& v = entry.value;
        switch (uniform.type) {
            case GL_FLOAT:
                glUniform1f(uniform.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(uniform.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(uniform.location, v.x, v.y, v.z);
                break;
            case GL_FLOAT_VEC4:
                glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
                break;
            default:
                // Skips the flag below as well: nothing was written for this type, so there is
                // nothing to reset.
                continue;
        }
        _changed = true;
    }
}

}  // namespace engine
