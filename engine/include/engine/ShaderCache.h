#pragma once
// Named drawing programs with uniforms, looked up the way GPU code expects: by program name,
// then uniform locations by name. The built-in "ShaderPosition_uColor" draws untextured
// geometry in its uniform colour "u_color"; "u_pointSize" is its point size. Mistakes are
// recorded as error codes that getGLError() reports, as a GPU driver would.
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

// Error codes, with the values GPU code compares against.
constexpr unsigned kGLNoError = 0;
constexpr unsigned kGLInvalidEnum = 0x0500;
constexpr unsigned kGLInvalidValue = 0x0501;
constexpr unsigned kGLInvalidOperation = 0x0502;

// Keeps the first error recorded since the last getGLError(), as GPU drivers do.
void recordGLError(unsigned code);
// The first error since the last call, then clears it: one recorded here, else the render
// device's own (RenderDevice::takeError); kGLNoError when there was none.
unsigned getGLError();

class GLProgram : public Ref {
public:
    static constexpr const char* kPositionUColor = "ShaderPosition_uColor";

    const std::string& name() const { return name_; }
    // -1 for a name the program does not have (no error, as on a GPU).
    int getUniformLocation(const std::string& uniform) const;
    // Sets a vec4 / float uniform; a location of another type or outside the program records
    // kGLInvalidOperation; location -1 is ignored silently.
    void setUniformLocationWith4f(int location, float x, float y, float z, float w);
    void setUniformLocationWith1f(int location, float value);
    // Makes this the program later primitive draws use.
    void use();
    // Loads the transform matrices; primitive draws always map their points through the
    // transform of the node being drawn. Records kGLInvalidOperation when this program is not
    // the one in use.
    void setUniformsForBuiltins();

    Color4F uniformColor() const; // "u_color"
    float pointSize() const;      // "u_pointSize"

    static GLProgram* createPositionUColor(); // autoreleased

private:
    struct Uniform {
        std::string name;
        int components;
        float values[4];
    };
    GLProgram() = default;
    std::string name_;
    std::vector<Uniform> uniforms_;
};

// The program currently in use (null before any use()).
GLProgram* currentGLProgram();
void clearCurrentGLProgram();

class ShaderCache {
public:
    static ShaderCache& getInstance();
    // The program of that name, or null (recording kGLInvalidValue) when there is none.
    GLProgram* getProgram(const std::string& name);
    // Rebuilds the built-in programs (their uniforms back to defaults).
    void reloadDefaultShaders();

private:
    ShaderCache();
    std::vector<RefPtr<GLProgram>> programs_;
};

} // namespace engine
