/*
 * Opens a library with dlopen and looks up functions in it by name. A failed open is logged and
 * leaves a null handle, so later lookups quietly return null.
 */
#include "base/SharedLibrary.h"

#include <dlfcn.h>

#include "engine/Log.h"

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) log("library %s cannot be loaded: %s", soname, dlerror());
}

void* SharedLibrary::address(const char* name) const {
    if (!handle_) return nullptr;
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found) log("library %s has no function %s", soname_.c_str(), name);
    return found;
}

} // namespace engine
