/*
 * Draws several particle systems as one mesh with one texture and one blend mode. addChild()
 * admits particle systems alone, and visit() relies on that as it asks each child to append its
 * quads to the shared mesh. The batch's texture is used for all of them, whatever texture a child
 * holds.
 */
#include "engine/ParticleBatchNode.h"

#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderContext.h"
#include "engine/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& textureFile, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) {
        log("particle batch: cannot load %s", textureFile.c_str());
        return nullptr;
    }
    return createWithTexture(texture, capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    auto* batch = new ParticleBatchNode();
    return finishCreate(batch, batch->initWithTexture(texture, capacity));
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!Node::init() || !texture) return false;
    texture_ = texture;
    // Room reserved up front; addChild() does not check against it.
    mesh_.reserve(capacity);
    return true;
}

void ParticleBatchNode::setBlendMode(BlendMode blend) {
    blend_ = blend;
    blendChosen_ = true;
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        log("particle batch: only particle systems can be added");
        return;
    }
    // Without an earlier setBlendMode(), the first system added decides the blend mode for the
    // whole batch; later ones do not change it.
    if (!blendChosen_) {
        blend_ = system->getBlendMode();
        blendChosen_ = true;
    }
    Node::addChild(child, zOrder, tag);
}

// Children are not visited themselves, so their own draw() is not called from here. Their
// transform and opacity must therefore be combined by hand: a batch at 128 and a child at 128 give
// about 0.25 of the context's opacity.
void ParticleBatchNode::visit(RenderContext& context) {
    if (!isVisible()) return;
    float opacity = context.opacity() * float(getOpacity()) / 255.f;
    AffineTransform world = context.transform().concat(nodeToParentTransform());
    Size size(float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
    mesh_.clear();
    for (Node* child : getChildren()) {
        // An unchecked cast, valid because addChild() turned away everything else.
        auto* system = static_cast<ParticleSystem*>(child);
        system->appendQuads(mesh_, size, opacity * float(system->getOpacity()) / 255.f,
                            world.concat(system->nodeToParentTransform()));
    }
    if (!mesh_.empty()) mesh_.draw(context.device(), texture_->handle(), blend_);
}

} // namespace engine
