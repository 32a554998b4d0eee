#pragma once
// What the engine does when its GL context was lost and a new one made (an Android surface
// recreated, a desktop render device reset): nothing of the game is touched, every engine
// resource is rebuilt.
#include <cstddef>

namespace engine {

// In this order: the GL state cache is invalidated (no program in use, every texture upload
// forgotten), the default shaders and the primitive-drawing state are rebuilt, every cached
// texture is reloaded from its file, kEventComeToForeground is posted to the notification
// centre, and the director's drawing defaults are set again. Returns how many textures were
// reloaded from their files. Main thread only.
std::size_t recreateGLResources();

} // namespace engine
