// Tree dumps of a hand-built tree, read back by Python's json module: every field, text with
// quotes and control characters, children in drawing order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TreeDump.h"
#include "engine/AutoreleasePool.h"
#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TreeDump, PythonReadsEveryField) {
    engine::AutoreleasePool pool;
    engine::Node* root = engine::Node::create();
    root->setTag(7);
    root->setPosition(1.5f, -2);
    root->setScaleX(2);
    root->setScaleY(0.25f);
    root->setRotation(45);
    root->setVisible(false);
    root->setOpacity(128);
    engine::Node* late = engine::Node::create();
    late->setTag(2);
    engine::Node* early = engine::LayerColor::create(engine::Color4B(1, 2, 3, 255), 10, 10);
    early->setTag(1);
    root->addChild(late, 5);
    root->addChild(early, -1);
    engine::Image cells;
    cells.width = 8;
    cells.height = 4;
    cells.rgba.assign(8 * 4 * 4, 255);
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("say \"hi\"\\\n\t\x01 \xc3\xa9", engine::Texture2D::create(cells), 4, 4, 0);
    ASSERT_NE(label, nullptr);
    late->addChild(label);

    const std::string base = ::testing::TempDir() + "tree_dump_" + std::to_string(getpid());
    const std::string json = base + ".json", out = base + ".txt";
    ASSERT_TRUE(desktop::writeTreeDump(root, json));
    const std::string script =
        "import json,sys; t=json.load(open(sys.argv[1])); "
        "print(t['class'], t['tag'], t['z'], t['position'], t['scale'], t['rotation'], t['visible'], t['opacity']); "
        "print([(c['class'], c['tag'], c['z']) for c in t['children']]); "
        "print(repr(t['children'][1]['children'][0]['text']))";
    ASSERT_EQ(std::system(("python3 -c \"" + script + "\" '" + json + "' > '" + out + "'").c_str()), 0);
    EXPECT_EQ(readFile(out),
              "Node 7 0 [1.5, -2] [2, 0.25] 45 False 128\n"
              "[('LayerColor', 1, -1), ('Node', 2, 5)]\n"
              "'say \"hi\"\\\\\\n\\t\\x01 \xc3\xa9'\n");
    EXPECT_FALSE(desktop::writeTreeDump(root, "/nonexistent-dir/tree.json"));
    EXPECT_EQ(desktop::dumpTreeJson(nullptr), "null\n");
}

} // namespace
