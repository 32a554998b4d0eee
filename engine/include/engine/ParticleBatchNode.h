#pragma once
// Draws all its child particle systems in ONE draw call on one texture (the systems' own
// textures are not used while they are in the batch). Only particle systems may be added.
#include <string>

#include "engine/MeshBuilder.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class ParticleBatchNode : public Node {
public:
    // `capacity` reserves room for that many particles. Null when the picture is missing.
    static ParticleBatchNode* create(const std::string& textureFile, unsigned capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 500);

    Texture2D* getTexture() const { return texture_.get(); }
    // The blend of the batch; until it is set, the first system added decides.
    void setBlendMode(BlendMode blend);
    BlendMode getBlendMode() const { return blend_; }

    void addChild(Node* child, int zOrder, int tag) override;
    void visit(RenderContext& context) override;

protected:
    ParticleBatchNode() = default;

private:
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Normal;
    bool blendChosen_ = false;
    MeshBuilder mesh_;
};

} // namespace engine
