/*
 * Rebuilds the drawing resources in a fixed order: the current program and device uploads are
 * dropped first, shaders are reloaded before resetPrimitiveState() looks one up, and textures are
 * reloaded before observers are notified.
 */
#include "engine/GLContext.h"

#include "engine/Director.h"
#include "engine/DrawPrimitives.h"
#include "engine/NotificationCenter.h"
#include "engine/ShaderCache.h"
#include "engine/TextureCache.h"

namespace engine {

std::size_t recreateGLResources() {
    Director* director = Director::getInstance();
    clearCurrentGLProgram();
    director->invalidateDeviceUploads();
    ShaderCache::getInstance().reloadDefaultShaders();
    resetPrimitiveState();
    const std::size_t reloaded = TextureCache::getInstance().reloadAllTextures();
    NotificationCenter::getInstance().postNotification(kEventComeToForeground);
    director->setGLDefaultValues();
    return reloaded;
}

} // namespace engine
