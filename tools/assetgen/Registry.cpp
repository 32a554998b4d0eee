/*
 * Builds each registry on first call, so static Registrar objects can fill it in any
 * initialisation order.
 */
#include "Generator.h"

namespace assetgen {

std::map<std::string, GeneratorFn>& generators() {
    static std::map<std::string, GeneratorFn> registry;
    return registry;
}

std::map<std::string, CommandFn>& commands() {
    static std::map<std::string, CommandFn> registry;
    return registry;
}

} // namespace assetgen
