/*
 * Draws a sprite partly, as a radial sweep or a bar, and animates how much of it shows. The
 * percentage becomes an outline in the unit square, which is blended onto the sprite's quad
 * corners for positions and texture coordinates, then drawn as a fan. The two actions move the
 * percentage through setPercentage(), which clamps it to 0 to 100.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/ProgressGeometry.h"
#include "engine/RenderContext.h"

namespace engine {
namespace {

// Bilinear blend of the sprite quad's corners (bottom-left, bottom-right, top-right, top-left).
Point blend(const Point c[4], Point n) {
    Point bottom = c[0] * (1 - n.x) + c[1] * n.x;
    Point top = c[3] * (1 - n.x) + c[2] * n.x;
    return bottom * (1 - n.y) + top * n.y;
}

} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    return finishCreate(timer, timer->initWithSprite(sprite));
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init() || !sprite) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    // The content size is taken over at this moment; a null sprite leaves the previous sprite and
    // size in place.
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percent) { percentage_ = std::clamp(percent, 0.f, 100.f); }

std::vector<Point> ProgressTimer::unitOutline() const {
    if (type_ == ProgressTimerType::Radial) return radialProgressFan(percentage_, reverse_, midpoint_);
    Rect r = barProgressRect(percentage_, midpoint_, barChangeRate_);
    // A bar without area yields no points, and draw() then stops because a fan needs at least
    // three.
    if (!(r.size.width > 0 && r.size.height > 0)) return {};
    return {{r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, {r.getMinX(), r.getMaxY()}};
}

std::vector<Point> ProgressTimer::visibleOutline() const {
    std::vector<Point> unit = unitOutline();
    if (!sprite_) return {};
    Vertex quad[4];
    sprite_->quadVertices(quad, 1);
    Point corners[4] = {quad[0].position, quad[1].position, quad[2].position, quad[3].position};
    // The outline is in the space of the sprite's quad; unlike draw(), this does not apply the
    // context's transform.
    for (Point& p : unit) p = blend(corners, p);
    return unit;
}

void ProgressTimer::draw(RenderContext& context) {
    if (!sprite_ || !sprite_->getTexture()) return;
    std::vector<Point> unit = unitOutline();
    if (unit.size() < 3) return;

    Vertex quad[4];
    sprite_->quadVertices(quad, 1);
    const Point corners[4] = {quad[0].position, quad[1].position, quad[2].position, quad[3].position};
    const Point uvs[4] = {{quad[0].u, quad[0].v}, {quad[1].u, quad[1].v}, {quad[2].u, quad[2].v}, {quad[3].u, quad[3].v}};
    const AffineTransform& toWorld = context.transform();
    std::vector<Point> positions, texture;
    for (Point n : unit) {
        positions.push_back(toWorld.apply(blend(corners, n)));
        // The same unit point is blended over positions and texture coordinates, so the image is
        // cut off at the progress edge instead of being squeezed into it.
        texture.push_back(blend(uvs, n));
    }
    Color3B spriteTint = sprite_->getColor(), tint = getColor();
    // Channels multiply as fractions of 255: 128 with 128 gives 16384 / 255, cut to 64, and 255
    // leaves the other colour unchanged.
    Color3B combined(uint8_t(spriteTint.r * tint.r / 255), uint8_t(spriteTint.g * tint.g / 255),
                     uint8_t(spriteTint.b * tint.b / 255));
    Color4B color = context.tinted(combined, sprite_->getOpacity());
    // The mesh is a member reused between draws, so the previous outline has to be cleared first.
    mesh_.clear();
    mesh_.addFan(positions, texture, color);
    mesh_.draw(context.device(), sprite_->getTexture()->handle(), sprite_->getBlendMode());
}

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo(duration, percent);
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // The starting value is read when the action starts, so it continues from whatever the timer
    // shows then. For a target that is not a ProgressTimer, update() does nothing.
    from_ = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

// from_ is not copied, since startWithTarget() sets it again for the copy.
ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* a = new ProgressFromTo(duration, fromPercent, toPercent);
    a->autorelease();
    return a;
}

void ProgressFromTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50. The timer's own percentage at the start plays no part here.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

} // namespace engine
