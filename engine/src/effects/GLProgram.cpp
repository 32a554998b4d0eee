/*
 * Keeps shader programs as tables of named uniform values, with one program current at a time. The
 * cache builds its default program on first access and finds programs by name. A caller makes a
 * program current with use(), looks up a uniform's location and writes through it; uniformColor()
 * and pointSize() read the stored values back. Bad calls record a GL error and change nothing.
 */
#include "engine/ShaderCache.h"

namespace engine {
namespace {
RefPtr<GLProgram>& currentProgram() {
    static RefPtr<GLProgram> program;
    return program;
}
} // namespace

GLProgram* GLProgram::createPositionUColor() {
    auto* p = new GLProgram();
    p->name_ = kPositionUColor;
    p->uniforms_ = {{"u_color", 4, {1, 1, 1, 1}}, {"u_pointSize", 1, {1, 0, 0, 0}}};
    p->autorelease();
    return p;
}

// The location is the index into uniforms_, so for createPositionUColor() "u_color" is 0 and
// "u_pointSize" is 1. An unknown name gives -1.
int GLProgram::getUniformLocation(const std::string& uniform) const {
    for (size_t i = 0; i < uniforms_.size(); ++i)
        if (uniforms_[i].name == uniform) return int(i);
    return -1;
}

void GLProgram::setUniformLocationWith4f(int location, float x, float y, float z, float w) {
    // A failed lookup gives -1, which is ignored silently as in GL. Other bad locations, or a
    // uniform with a different component count, record an error.
    if (location == -1) return;
    if (location < 0 || size_t(location) >= uniforms_.size() || uniforms_[size_t(location)].components != 4) {
        recordGLError(kGLInvalidOperation);
        return;
    }
    float* v = uniforms_[size_t(location)].values;
    v[0] = x, v[1] = y, v[2] = z, v[3] = w;
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
    if (location == -1) return;
    if (location < 0 || size_t(location) >= uniforms_.size() || uniforms_[size_t(location)].components != 1) {
        recordGLError(kGLInvalidOperation);
        return;
    }
    uniforms_[size_t(location)].values[0] = value;
}

void GLProgram::use() {
    currentProgram() = this;
}

void GLProgram::setUniformsForBuiltins() {
    if (currentProgram().get() != this) recordGLError(kGLInvalidOperation);
}

Color4F GLProgram::uniformColor() const {
    int at = getUniformLocation("u_color");
    if (at < 0) return Color4F();
    const float* v = uniforms_[size_t(at)].values;
    return Color4F(v[0], v[1], v[2], v[3]);
}

float GLProgram::pointSize() const {
    int at = getUniformLocation("u_pointSize");
    return at < 0 ? 1.f : uniforms_[size_t(at)].values[0];
}

GLProgram* currentGLProgram() { return currentProgram().get(); }

void clearCurrentGLProgram() {
    currentProgram().reset();
}

ShaderCache& ShaderCache::getInstance() {
    static ShaderCache cache;
    return cache;
}

ShaderCache::ShaderCache() { reloadDefaultShaders(); }

GLProgram* ShaderCache::getProgram(const std::string& name) {
    for (auto& p : programs_)
        if (p->name() == name) return p.get();
    recordGLError(kGLInvalidValue);
    return nullptr;
}

void ShaderCache::reloadDefaultShaders() {
    // Programs handed out earlier leave the cache here, so a later getProgram() returns a new
    // object with default uniform values.
    programs_.clear();
    programs_.push_back(GLProgram::createPositionUColor());
}

} // namespace engine
