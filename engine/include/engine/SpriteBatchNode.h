#pragma once
// Draws all its child sprites (and their sprite descendants) in ONE draw call. Every sprite in
// it must show a frame of the batch's texture; a sprite with another texture is not drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/RenderDevice.h"
#include "engine/Texture2D.h"

namespace engine {

class Sprite;

class SpriteBatchNode : public Node {
public:
    static SpriteBatchNode* create(const std::string& fileName); // null when the picture is missing
    static SpriteBatchNode* createWithTexture(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    using Node::addChild;
    // Only sprites may be added.
    void addChild(Node* child, int zOrder, int tag) override;
    void visit(RenderContext& context) override;

protected:
    SpriteBatchNode() = default;

private:
    bool initWithTexture(Texture2D* texture);
    // Appends the quad of `sprite` and of its sprite descendants, in drawing order.
    void collect(Sprite* sprite, const AffineTransform& toBatch, float inheritedOpacity);

    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

} // namespace engine
