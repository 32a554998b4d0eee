#pragma once
// A render device for tests that keeps every draw of the current frame: triangles expanded
// from their indices, lines and clip rectangles, in call order. Shared by the label, particle
// and effect tests.
#include <vector>

#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/RenderDevice.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"

namespace testing_nodes {

struct TriangleDraw {
    engine::TextureHandle texture = 0;
    engine::BlendMode blend = engine::BlendMode::Normal;
    std::vector<engine::Vertex> vertices; // three per triangle
};

struct LineDraw {
    std::vector<engine::Point> points;
    bool strip = false;
    engine::Color4F color;
    float width = 0;
};

class CapturingDevice : public engine::RenderDevice {
public:
    engine::TextureHandle createTexture(const engine::Image& image) override {
        return image.isValid() ? next_++ : 0;
    }
    void destroyTexture(engine::TextureHandle) override {}
    void setViewTransform(const engine::AffineTransform&, engine::Size) override {}
    void beginFrame(engine::Color4B) override {
        triangles.clear();
        lines.clear();
        clips.clear();
    }
    void drawTriangles(engine::TextureHandle texture, const engine::Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, engine::BlendMode blend) override {
        TriangleDraw d{texture, blend, {}};
        if (indices) {
            for (std::size_t i = 0; i < indexCount; ++i)
                if (indices[i] < vertexCount) d.vertices.push_back(vertices[indices[i]]);
        } else {
            d.vertices.assign(vertices, vertices + vertexCount);
        }
        triangles.push_back(d);
    }
    void drawLines(const engine::Point* points, std::size_t count, bool strip, engine::Color4F color,
                   float width) override {
        lines.push_back(LineDraw{std::vector<engine::Point>(points, points + count), strip, color, width});
    }
    void pushClip(const engine::Rect& rect) override { clips.push_back(rect); }
    void popClip() override {}
    void endFrame() override {}
    bool readPixels(engine::Image&) override { return false; }
    engine::FrameStats frameStats() const override { return {}; }

    std::vector<TriangleDraw> triangles;
    std::vector<LineDraw> lines;
    std::vector<engine::Rect> clips; // every clip pushed this frame

private:
    engine::TextureHandle next_ = 1;
};

// Installs a capturing device in the director and returns it (owned by the director).
inline CapturingDevice* installCapturingDevice() {
    auto device = std::make_unique<CapturingDevice>();
    CapturingDevice* raw = device.get();
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(640, 960);
    director->setDesignResolutionSize(640, 960);
    director->setRenderDevice(std::move(device));
    return raw;
}

// A texture of one colour, w x h pixels (autoreleased).
inline engine::Texture2D* solidTexture(int w, int h, engine::Color4B c = engine::Color4B(255, 255, 255, 255)) {
    engine::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return engine::Texture2D::create(std::move(image));
}

// A running scene drawn into a capturing device; frames are stepped by hand.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = installCapturingDevice();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
    }
    void TearDown() override { engine::Director::getInstance()->reset(); }
    void step(int frames, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(dt);
    }

    CapturingDevice* device = nullptr;
    engine::Scene* scene = nullptr; // owned by the director
};

} // namespace testing_nodes
