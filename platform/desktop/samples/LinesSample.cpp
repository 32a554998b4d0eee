// Primitive lines as the electric arcs draw them: the "ShaderPosition_uColor" program from the
// shader cache, its "u_color" uniform, line strips through jittering points, the draw counter
// and the error query.
#include <cmath>
#include <vector>

#include "engine/DrawPrimitives.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/RenderContext.h"
#include "engine/Scene.h"
#include "engine/ShaderCache.h"
#include "samples/Sample.h"

namespace {

using engine::Point;

// Draws a thick red rail and two arcs that jitter a little every frame.
class ArcsNode : public engine::Node {
public:
    static ArcsNode* create() {
        auto* node = new ArcsNode();
        return engine::finishCreate(node, node->init());
    }

    void draw(engine::RenderContext& context) override {
        engine::GLProgram* program = engine::ShaderCache::getInstance().getProgram("ShaderPosition_uColor");
        if (!program) return;
        const int colorLocation = program->getUniformLocation("u_color");
        program->use();
        program->setUniformsForBuiltins();

        // the rail: a 6-unit line from (40, 480) to (600, 480)
        program->setUniformLocationWith4f(colorLocation, 1, 0.25f, 0.25f, 1);
        engine::setLineWidth(6);
        engine::drawLine(context, Point(40, 480), Point(600, 480));

        engine::setLineWidth(2);
        for (int arc = 0; arc < 2; ++arc) {
            std::vector<Point> points;
            const float baseY = 700 + 160.f * float(arc);
            for (int i = 0; i <= 40; ++i) {
                const float x = 40 + 14.f * float(i);
                const float bulge = std::sin(float(i) / 40 * 3.14159265f) * 40;
                const float jitter = float(int((frame_ * 37 + i * 101 + arc * 53) % 17) - 8) * 2.5f;
                points.emplace_back(x, baseY + (i % 2 ? bulge : -bulge) * 0.3f + jitter);
            }
            program->setUniformLocationWith4f(colorLocation, arc ? 0.6f : 0.3f, 0.9f, 1, 1);
            engine::drawLineStrip(context, points.data(), points.size());
        }
        ++frame_;
        if (unsigned error = engine::getGLError()) engine::log("lines sample: error 0x%04X", error);
    }

private:
    int frame_ = 0;
};

engine::Scene* createLinesScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(engine::Color4B(10, 10, 30, 255));
    ArcsNode* arcs = ArcsNode::create();
    if (!scene || !background || !arcs) return nullptr;
    scene->addChild(background);
    scene->addChild(arcs);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("lines", "primitive lines: shader-cache program, uniform colour, line strips, error query",
              createLinesScene)
