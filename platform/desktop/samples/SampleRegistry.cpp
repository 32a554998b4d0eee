/*
 * Stores samples in a map keyed by name, which gives the sorted listing and the lookup.
 */
#include "samples/Sample.h"

#include <map>

namespace samples {
namespace {

// A function-local static is built on first use, so samples can register during static
// initialisation whatever order their source files are initialised in.
std::map<std::string, SampleInfo>& registry() {
    static std::map<std::string, SampleInfo> samples;
    return samples;
}

} // namespace

bool registerSample(const char* name, const char* description, SceneFactory create) {
    // Registering a name again replaces the earlier sample.
    registry()[name] = SampleInfo{name, description, create};
    return true;
}

std::vector<SampleInfo> registeredSamples() {
    std::vector<SampleInfo> all;
    for (const auto& entry : registry()) all.push_back(entry.second);
    return all;
}

const SampleInfo* findSample(const std::string& name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : &found->second;
}

} // namespace samples
