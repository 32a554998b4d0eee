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
#include "engine/ui/LayoutReader.h"
#include "FileText.h"

namespace {

using bubble_test::readFile;

TEST(TreeDump, PythonReadsEveryField) {
    // Declared first, so it is destroyed after the other locals of the test.
    engine::AutoreleasePool pool;
    engine::Node* root = engine::Node::create();
    root->setTag(7);
    // The fractions used here are exact in binary, so they come back as 1.5 and 0.25 and the
    // output can be compared as plain text.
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
    // Added in the opposite order to their z values. The dump must list `early` (-1) before `late`
    // (5), which tells drawing order from insertion order.
    root->addChild(late, 5);
    root->addChild(early, -1);
    engine::Image cells;
    cells.width = 8;
    cells.height = 4;
    // Four bytes for each of the 8 x 4 pixels, 128 in all.
    cells.rgba.assign(8 * 4 * 4, 255);
    engine::LabelAtlas* label =
        engine::LabelAtlas::create("say \"hi\"\\\n\t\x01 \xc3\xa9", engine::Texture2D::create(cells), 4, 4, 0);
    ASSERT_NE(label, nullptr);
    late->addChild(label);

    // The process id keeps test processes running at the same time from overwriting each other's
    // files.
    const std::string base = ::testing::TempDir() + "tree_dump_" + std::to_string(getpid());
    const std::string json = base + ".json", out = base + ".txt";
    ASSERT_TRUE(desktop::writeTreeDump(root, json));
    // The script is passed inside double quotes on the shell command line, so it may use only
    // single quotes itself, and no dollar signs or backticks.
    const std::string script =
        "import json,sys; t=json.load(open(sys.argv[1])); "
        "print(t['class'], t['tag'], t['z'], t['position'], t['scale'], t['rotation'], t['visible'], t['opacity']); "
        "print([(c['class'], c['tag'], c['z']) for c in t['children']]); "
        "print(repr(t['children'][1]['children'][0]['text']))";
    ASSERT_EQ(std::system(("python3 -c \"" + script + "\" '" + json + "' > '" + out + "'").c_str()), 0);
    // The last line is Python's repr of the text: the backslash is doubled, the line feed, tab and
    // byte 01 appear as escapes, and é stays as it is. It matches only if the JSON escaping kept
    // every character.
    EXPECT_EQ(readFile(out),
              "Node 7 0 [1.5, -2] [2, 0.25] 45 False 128\n"
              "[('LayerColor', 1, -1), ('Node', 2, 5)]\n"
              "'say \"hi\"\\\\\\n\\t\\x01 \xc3\xa9'\n");
    // A file that cannot be opened is reported as false, and a null tree still gives a valid JSON
    // document.
    EXPECT_FALSE(desktop::writeTreeDump(root, "/nonexistent-dir/tree.json"));
    EXPECT_EQ(desktop::dumpTreeJson(nullptr), "null\n");
}

// Widgets carry their layout name, every node its world rectangle in design units and its
// touch flag; read back by Python for a layout with nested panels and a scrolled view.
TEST(TreeDump, NodesCarryNameWorldRectangleAndTouchFlag) {
    engine::AutoreleasePool pool;
    engine::ui::Widget* root = engine::ui::loadLayoutFromText(
        readFile(BUBBLE_SOURCE_DIR "/tests/desktop/press_layout.ExportJson"), "press_layout");
    ASSERT_NE(root, nullptr);
    // Moves the whole layout off the origin, so a rectangle given relative to the parent would
    // show up as wrong.
    root->setPosition(10, 20);
    const std::string base = ::testing::TempDir() + "tree_fields_" + std::to_string(getpid());
    const std::string json = base + ".json", out = base + ".txt";
    ASSERT_TRUE(desktop::writeTreeDump(root, json));
    // Walks the tree depth first, parents before children, which fixes the order of the expected
    // lines. All nodes are checked for a flag and a four-number rectangle, but only named ones are
    // printed; the final line confirms that nodes without a name exist too.
    const std::string script =
        "import json,sys\n"
        "def walk(n):\n"
        "    yield n\n"
        "    for c in n['children']: yield from walk(c)\n"
        "nodes = list(walk(json.load(open(sys.argv[1]))))\n"
        "for n in nodes:\n"
        "    assert isinstance(n['touchEnabled'], bool) and len(n['rect']) == 4, n['class']\n"
        "for n in nodes:\n"
        "    if 'name' in n: print(n['name'], n['class'], n['rect'], n['touchEnabled'])\n"
        "print(sum(1 for n in nodes if 'name' not in n) > 0)\n";
    // Written to a file because the generator and loops need real line breaks and indentation.
    std::ofstream(base + ".py") << script;
    ASSERT_EQ(std::system(("python3 '" + base + ".py' '" + json + "' > '" + out + "'").c_str()), 0);
    // Rectangles are x, y, width and height, and they are not cut to the scroll view: svList
    // covers y 170 to 370, yet btnClipped is listed at -210. Names may repeat, as btnTwin does.
    EXPECT_EQ(readFile(out),
              "root Panel [10, 20, 640, 960] False\n"
              "outer Panel [50, 520, 400, 300] False\n"
              "inner Panel [100, 570, 200, 100] False\n"
              "btnDeep Button [160, 600, 80, 40] True\n"
              "btnTwin Button [70, 90, 80, 60] True\n"
              "btnTwin Button [270, 90, 80, 60] True\n"
              "btnTagged Button [480, 90, 60, 60] True\n"
              "btnHidden Button [480, 290, 60, 60] True\n"
              "btnOff Button [480, 390, 60, 60] True\n"
              "imgLogo ImageView [540, 850, 60, 60] False\n"
              "svList ScrollView [50, 170, 300, 200] True\n"
              "btnSeen Button [150, 310, 100, 40] True\n"
              "btnClipped Button [150, -210, 100, 40] True\n"
              "True\n");
}

} // namespace
