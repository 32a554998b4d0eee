/*
 * Draws a tree of sprites that share one texture with as few device calls as possible. On each
 * visit, collect walks the sprites depth first and appends their quads, already moved into the
 * batch's space, to one vertex and index list. The context then applies the batch's own transform
 * as the list is sent off in chunks.
 */
#include "engine/SpriteBatchNode.h"

#include <algorithm>

#include "engine/RenderContext.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

// Index buffers are 16-bit: one draw call holds at most this many quads.
constexpr std::size_t kMaxQuadsPerCall = 65536 / 4;

} // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    SpriteBatchNode* batch = new SpriteBatchNode();
    return finishCreate(batch, batch->initWithTexture(texture));
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    texture_ = texture;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    // Other nodes are silently dropped; visit relies on this when it casts children without a
    // check.
    if (dynamic_cast<Sprite*>(child)) Node::addChild(child, zOrder, tag);
}

void SpriteBatchNode::collect(Sprite* sprite, const AffineTransform& toBatch, float inheritedOpacity) {
    const float opacity = inheritedOpacity * sprite->getOpacity() / 255.f;
    // With 0.5 inherited and a sprite opacity of 102, the sprite is drawn at 0.2. Its children
    // inherit 0.2 if it cascades, otherwise 0.5.
    const float childrenOpacity = sprite->isCascadeOpacityEnabled() ? opacity : inheritedOpacity;
    const auto& children = sprite->getChildren();
    std::size_t i = 0;
    auto visitChild = [&](Node* child) {
        auto* childSprite = dynamic_cast<Sprite*>(child);
        if (!childSprite || !childSprite->isVisible()) return;
        collect(childSprite, toBatch.concat(childSprite->nodeToParentTransform()), childrenOpacity);
    };
    // Children with negative z go behind the sprite. The loop stops at the first other one, so it
    // relies on children being in ascending z order.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visitChild(children[i]);
    // A sprite with another texture adds no quad, but its children are still visited.
    if (sprite->displayFrame() && sprite->getTexture() == texture_.get()) {
        // Must come before the resize, while the vertex count still gives the new quad's index.
        appendQuadIndices(indices_, vertices_.size() / 4);
        vertices_.resize(vertices_.size() + 4);
        // Taken after the resize, which may move the buffer.
        Vertex* quad = vertices_.data() + vertices_.size() - 4;
        sprite->quadVertices(quad, opacity);
        for (int k = 0; k < 4; ++k) quad[k].position = toBatch.apply(quad[k].position);
    }
    for (; i < children.size(); ++i) visitChild(children[i]);
}

void SpriteBatchNode::visit(RenderContext& context) {
    if (!isVisible()) return;
    context.pushNode(context.transform().concat(nodeToParentTransform()), context.opacity() * getOpacity() / 255.f);
    vertices_.clear();
    indices_.clear();
    for (Node* child : getChildren()) {
        auto* sprite = static_cast<Sprite*>(child); // only sprites are accepted as children
        if (sprite->isVisible())
            collect(sprite, sprite->nodeToParentTransform(), context.opacity());
    }
    const TextureHandle handle = texture_->handle();
    const std::size_t quads = vertices_.size() / 4;
    // Quad indices wrap at 16 bits, so every chunk's indices equal the first chunk's.
    for (std::size_t first = 0; first < quads; first += kMaxQuadsPerCall) {
        // For 20000 quads the chunks hold 16384 and 3616, and the second reuses the start of the
        // index list.
        const std::size_t count = std::min(kMaxQuadsPerCall, quads - first);
        context.drawTriangles(handle, vertices_.data() + first * 4, count * 4, indices_.data(), count * 6, getBlendMode());
    }
    context.popNode();
}

} // namespace engine
