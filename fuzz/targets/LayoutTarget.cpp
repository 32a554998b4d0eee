// UI layouts (.ExportJson): any text gives a widget tree or nothing; a tree is well formed
// (each child knows its parent) and can be laid out, drawn and dropped.
#include "FuzzTarget.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

std::size_t checkTree(const engine::Node* node, int depth) {
    FUZZ_EXPECT(depth < 1000);
    std::size_t count = 1;
    for (const engine::Node* child : node->getChildren()) {
        FUZZ_EXPECT(child->getParent() == node);
        count += checkTree(child, depth + 1);
    }
    return count;
}

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    {
        engine::AutoreleasePool pool;
        engine::ui::Widget* root = engine::ui::loadLayoutFromText(fuzz::text(data, size), "fuzz.ExportJson");
        if (root) {
            checkTree(root, 0);
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(root);
            engine::Director* director = engine::Director::getInstance();
            director->runWithScene(scene);
            director->stepFrame(1.f / 60);
            director->stepFrame(1.f / 60);
            director->end();
            director->stepFrame(1.f / 60);
        }
    }
    fuzz::endInput();
}

} // namespace

BUBBLE_FUZZ_TARGET(layout, setUp, run)
