#pragma once
// Sample scenes: small scenes that each show one engine feature working. A sample registers
// itself from its own source file:
//
//     BUBBLE_SAMPLE("sprites", "sprites and a sprite batch with tints and actions", createSpritesScene);
//
// and `bubble --sample sprites` (or the sample browser) starts it.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace samples {

// Builds the sample's scene (autoreleased, as every create() in the engine), or null.
using SceneFactory = engine::Scene* (*)();

struct SampleInfo {
    std::string name;
    std::string description;
    SceneFactory create = nullptr;
};

// Every registered sample, sorted by name.
std::vector<SampleInfo> registeredSamples();
// The sample with that name, or null.
const SampleInfo* findSample(const std::string& name);

// Used by BUBBLE_SAMPLE; returns true so it can initialise a static.
bool registerSample(const char* name, const char* description, SceneFactory create);

} // namespace samples

#define BUBBLE_SAMPLE_CONCAT2(a, b) a##b
#define BUBBLE_SAMPLE_CONCAT(a, b) BUBBLE_SAMPLE_CONCAT2(a, b)
#define BUBBLE_SAMPLE(name, description, create)                                                     \
    namespace {                                                                                      \
    const bool BUBBLE_SAMPLE_CONCAT(sampleRegistered_, __LINE__) =                                   \
        ::samples::registerSample(name, description, create);                                        \
    }
