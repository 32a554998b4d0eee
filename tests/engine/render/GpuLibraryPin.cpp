// Linked into test programs that draw with SDL's OpenGL renderer. Mesa keeps a few small
// allocations for the life of the process, and SDL unloads Mesa whenever video stops, which
// leaves those leak reports without module names. Keeping the GL libraries loaded lets the
// suppressions below name Mesa's own modules, so leaks in our code still fail the test.
#include <dlfcn.h>
#include <link.h>

#include <string>

namespace {

struct PinGlLibraries {
    PinGlLibraries() {
        for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0",
                                 "libGLdispatch.so.0", "libglapi.so.0", "libgbm.so.1"})
            dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        // Mesa opens its drivers by full path, from the "dri" folder next to libEGL_mesa.
        void* mesa = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NOLOAD);
        char origin[4096] = {0};
        if (mesa && dlinfo(mesa, RTLD_DI_ORIGIN, origin) == 0) {
            for (const char* driver : {"swrast_dri.so", "kms_swrast_dri.so"})
                dlopen((std::string(origin) + "/dri/" + driver).c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
} pinGlLibraries;

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:kms_swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libLLVM\n";
}
