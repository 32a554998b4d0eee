#pragma once
// A particle system node: a ParticleEmitter drawn as one textured quad per particle. Created
// from a particle-designer ".plist" (see ParticleConfig.h) or from a config in code. It starts
// emitting when it enters a running scene and updates itself every frame.
#include <string>

#include "engine/MeshBuilder.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/RefPtr.h"
#include "engine/RenderDevice.h"
#include "engine/Texture2D.h"

namespace engine {

enum class ParticlePositionType {
    Free,     // particles stay where they were emitted in the world when the system moves
    Relative, // particles follow the system's parent, not the system itself
    Grouped,  // particles move, turn and scale with the system
};

class ParticleSystem : public Node {
public:
    // Reads the file through FileUtils (parsed once per resolved path, kept until
    // clearParticleConfigCache()) and its texture through the texture cache (the texture
    // file is looked up as named, then next to the particle file; a missing texture draws
    // nothing). Null when the file is not
    // a particle file. The file's source position becomes the node's position. Autoreleased.
    static ParticleSystem* create(const std::string& plistFile);
    // The same from a config in code; `texture` may be null (then nothing is drawn).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture2D* texture);
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

    void setPositionType(ParticlePositionType type) { positionType_ = type; }
    ParticlePositionType getPositionType() const { return positionType_; }
    // When set, the system removes itself from its parent once it has stopped and its last
    // particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // Colours (components 0..1) given to particles emitted from now on.
    void setStartColor(const Color4F& color);
    void setStartColorVar(const Color4F& color);
    void setEndColor(const Color4F& color);
    void setEndColorVar(const Color4F& color);
    Color4F getStartColor() const;
    Color4F getStartColorVar() const;
    Color4F getEndColor() const;
    Color4F getEndColorVar() const;

    // Seconds of emission; -1 for ever.
    void setDuration(float seconds) { emitter_.config().duration = seconds; }
    float getDuration() const { return emitter_.config().duration; }
    int getTotalParticles() const { return emitter_.config().maxParticles; }
    // Particles per second (maxParticles / life).
    float getEmissionRate() const { return emitter_.config().emissionRate(); }

    void stopSystem() { emitter_.stop(); }
    void resetSystem() { emitter_.reset(); }
    bool isActive() const { return emitter_.isActive(); }
    unsigned getParticleCount() const { return unsigned(emitter_.particleCount()); }
    // Replaces the generator's seed (each system gets its own from nextParticleSeed()).
    void setRandomSeed(uint64_t seed) { emitter_.setSeed(seed); }
    const ParticleEmitter& emitter() const { return emitter_; }

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context) override;
    // Appends this system's quads in world space (texture rectangle: the whole of `textureSize`)
    // faded by `opacity` (0..1, the cascaded opacity including this node's), with `world` the
    // system's node-to-world transform; used by draw and by batch nodes.
    void appendQuads(MeshBuilder& mesh, Size textureSize, float opacity, const AffineTransform& world) const;

protected:
    ParticleSystem() = default;

private:
    Point emitPosition() const;

    ParticleEmitter emitter_;
    RefPtr<Texture2D> texture_;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    BlendMode blend_ = BlendMode::Normal;
    bool autoRemove_ = false;
    MeshBuilder mesh_; // reused between frames
};

// Forgets every parsed particle file (engine reset, resources replaced).
void clearParticleConfigCache();

} // namespace engine
