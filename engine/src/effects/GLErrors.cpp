// The error flag of the drawing layer: first error wins until it is read.
#include "engine/Director.h"
#include "engine/ShaderCache.h"
#include "state/Resets.h"

namespace engine {
namespace {
unsigned pendingError = kGLNoError;
}

void recordGLError(unsigned code) {
    if (pendingError == kGLNoError) pendingError = code;
}

unsigned getGLError() {
    unsigned code = pendingError;
    pendingError = kGLNoError;
    if (code == kGLNoError) {
        if (RenderDevice* device = Director::getInstance()->getRenderDevice()) code = device->takeError();
    }
    return code;
}

void internal::resetGLErrorState() { pendingError = kGLNoError; }

} // namespace engine
