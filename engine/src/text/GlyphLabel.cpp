/*
 * Turns a string into textured quads and submits them in one draw call. A text change runs
 * relayout, which asks layoutText for source and destination rectangles and builds vertex and
 * index arrays from them. Those arrays stay until the next relayout, and drawing only recolours
 * and sends them.
 */
#include "engine/GlyphLabel.h"

#include "engine/RenderContext.h"

namespace engine {
namespace {
// Quads beyond this many would not fit 16-bit indices in one call; such text is cut there.
constexpr size_t kMaxQuads = 16384;
} // namespace

void GlyphLabel::setString(const std::string& text) {
    // The count lets the first call through even if the text equals the initial one, so an empty
    // label is still laid out once.
    if (text == text_ && layoutCount_ > 0) return;
    text_ = text;
    relayout();
}

void GlyphLabel::relayout() {
    layout_ = layoutText(text_);
    // 16384 quads use 65536 vertices, so the highest index is 65535. The content size still covers
    // the uncut text.
    if (layout_.quads.size() > kMaxQuads) layout_.quads.resize(kMaxQuads);
    ++layoutCount_;
    setContentSize(layout_.size);

    vertices_.clear();
    indices_.clear();
    Size pixels = texture_ ? Size(float(texture_->getPixelsWide()), float(texture_->getPixelsHigh())) : Size(1, 1);
    for (size_t q = 0; q < layout_.quads.size(); ++q) {
        const GlyphQuad& g = layout_.quads[q];
        float u0 = g.source.getMinX() / pixels.width, u1 = g.source.getMaxX() / pixels.width;
        // Source rectangles count y downwards from the top of the picture and destinations count
        // upwards, so the lower corners take vBottom.
        float vTop = g.source.getMinY() / pixels.height, vBottom = g.source.getMaxY() / pixels.height;
        const Rect& d = g.dest;
        vertices_.push_back(Vertex{{d.getMinX(), d.getMinY()}, u0, vBottom, Color4B()});
        vertices_.push_back(Vertex{{d.getMaxX(), d.getMinY()}, u1, vBottom, Color4B()});
        vertices_.push_back(Vertex{{d.getMaxX(), d.getMaxY()}, u1, vTop, Color4B()});
        vertices_.push_back(Vertex{{d.getMinX(), d.getMaxY()}, u0, vTop, Color4B()});
        appendQuadIndices(indices_, q);
    }
}

void GlyphLabel::draw(RenderContext& context) {
    if (!texture_ || indices_.empty()) return;
    Color4B color = context.tinted(getColor(), 255);
    if (color.a == 0) return;
    // Colour is applied at draw time, so a new tint needs no relayout.
    for (Vertex& v : vertices_) v.color = color;
    context.drawTriangles(texture_->handle(), vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                          blend_);
}

} // namespace engine
