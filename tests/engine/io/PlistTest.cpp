/*
 * Checks the property list reader and writer against XML text and against value trees built in
 * memory. A text is parsed or a tree written, and trees::difference gives an empty string when the
 * result matches the expected tree. Reader and writer share limits: nesting deeper than 256 and
 * broken UTF-8 are refused by both. The engine objects are pooled, so each test opens an
 * AutoreleasePool first and uses its trees while that pool lives.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "LogCapture.h"
#include "TempDir.h"
#include "ValueTrees.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"

using namespace trees;

namespace {

const std::string kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

std::string document(const std::string& body) { return kHead + body + "\n</plist>\n"; }

std::string nestedArrays(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return document(xml);
}

// A Ref of no kind the writer knows, for a tree that holds something other than a property list
// value.
class NotAValue : public engine::Ref {};

} // namespace

TEST(PlistRead, KeepsEveryByteOfStrings) {
    engine::AutoreleasePool pool;
    // Blank text is kept even when it is the whole key or string. A carriage return survives only
    // when written as a character reference, because XML normalises raw line ends before the
    // reader sees them. A date is read as plain text.
    const std::string xml = document(
        "<dict>\n"
        "\t<key> </key><string>   </string>\n"
        "\t<key>crlf</key><string>a\r\nb\rc</string>\n"
        "\t<key>escaped cr</key><string>a&#13;\nb&#xD;</string>\n"
        "\t<key>cdata</key><string><![CDATA[<x> & ]]></string>\n"
        "\t<key>entities</key><string>&lt;&amp;&gt;&quot;&apos;</string>\n"
        "\t<key>empty</key><string/>\n"
        "\t<key>date</key><date>2026-12-22T10:00:00Z</date>\n"
        "</dict>");
    engine::Ref* got = engine::parsePlist(xml);
    engine::Ref* want = dict({{" ", str("   ")},
                      {"crlf", str("a\nb\nc")}, // XML itself turns raw CR LF and CR into LF
                      {"escaped cr", str("a\r\nb\r")},
                      {"cdata", str("<x> & ")},
                      {"entities", str("<&>\"'")},
                      {"empty", str("")},
                      {"date", str("2026-12-22T10:00:00Z")}});
    EXPECT_EQ(difference(got, want), "");
}

TEST(PlistRead, NumbersAndKeys) {
    engine::AutoreleasePool pool;
    // Blanks around a number and a leading plus sign are accepted. 1e999 does not fit a double and
    // becomes infinity rather than an error.
    const std::string xml = document(
        "<dict><key>ints</key><integer>1</integer><key>reals</key><array>"
        "<real>1e3</real><real> -0.125 </real><real>5</real><real>+2.5</real><real>1e999</real>"
        "<real>inf</real><real>-inf</real>"
        "</array><key>again</key><true/><key>ints</key><false/><key>again</key><string>last</string></dict>");
    engine::Ref* got = engine::parsePlist(xml);
    const double inf = HUGE_VAL;
    engine::Ref* want = dict({{"ints", boolean(false)}, // a repeated key keeps its first place, its last value
                              {"reals", arr({real(1000), real(-0.125), real(5), real(2.5), real(inf), real(inf), real(-inf)})},
                              {"again", str("last")}});
    EXPECT_EQ(difference(got, want), "");

    // Whole numbers outside the range of int are clamped to its nearer end: 99999999999 becomes
    // INT_MAX. The last element is INT_MIN itself, which needs no clamping. 0x1F is read as
    // hexadecimal, 31.
    engine::Ref* ints = engine::parsePlist(document("<array><integer> 42 </integer><integer>+7</integer><integer>-0</integer>"
                                            "<integer>0x1F</integer><integer>99999999999</integer>"
                                            "<integer>-99999999999</integer><integer>-2147483648</integer></array>"));
    EXPECT_EQ(difference(ints, arr({integer(42), integer(7), integer(0), integer(31), integer(INT_MAX),
                                    integer(INT_MIN), integer(INT_MIN)})), "");
    // NaN differs even from itself, so it is checked apart from the trees. The cast gives null if
    // parsing fails, which the assertion catches before the value is used.
    auto* nan = dynamic_cast<engine::Float*>(engine::parsePlist(document("<real>nan</real>")));
    ASSERT_NE(nan, nullptr);
    EXPECT_TRUE(std::isnan(nan->getValue()));
}

TEST(PlistRead, AcceptsWhatPlistWritersProduce) {
    engine::AutoreleasePool pool;
    struct Case { const char* name; std::string xml; };
    // 256 nested arrays are the deepest accepted; 257 is among the refused cases of the next test.
    const Case cases[] = {
        {"no declaration", "<plist version=\"1.0\"><string>x</string></plist>"},
        {"comments", document("<!-- a --><array><!-- b --><string>x</string></array>")},
        {"depth 256", nestedArrays(256)},
        {"processing instruction", document("<?app data?><string>x</string>")},
    };
    for (const Case& c : cases) EXPECT_NE(engine::parsePlist(c.xml), nullptr) << c.name;
}

TEST(PlistRead, BadInputGivesNullWithAReason) {
    engine::AutoreleasePool pool;
    // Without its last three characters this text ends in the middle of the closing plist tag,
    // although the dictionary is complete.
    const std::string good = document("<dict><key>a</key><string>b</string></dict>");
    // The string alone is exactly 64 MiB, so the header and tags take the document over the limit.
    std::string huge = document("<string>" + std::string(64u * 1024u * 1024u, 'x') + "</string>");
    struct Case { const char* name; std::string xml; };
    // The binary case passes its length, since it holds a NUL. In the entity case &b; stands for
    // four times ten letters, 40 in all, so size is not what gets it refused.
    const Case cases[] = {
        {"empty", ""},
        {"not XML", "this is not a property list"},
        {"binary", std::string("bplist00\0\x01\xff", 11)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"truncated at the end", good.substr(0, good.size() - 3)},
        {"wrong root", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", document("")},
        {"two values", document("<string>a</string><string>b</string>")},
        {"unknown element", document("<dict><key>a</key><foo/></dict>")},
        {"data element", document("<data>AAEC</data>")},
        {"nested plist", document("<array><plist/></array>")},
        {"value without key", document("<dict><string>x</string></dict>")},
        {"key without value", document("<dict><key>a</key></dict>")},
        {"two keys", document("<dict><key>a</key><key>b</key><string>x</string></dict>")},
        {"key in array", document("<array><key>a</key></array>")},
        {"element in string", document("<string>a<b/></string>")},
        {"text in true", document("<true>yes</true>")},
        {"text between values", document("<array>loose<string>x</string></array>")},
        {"integer not a number", document("<integer>12abc</integer>")},
        {"integer empty", document("<integer></integer>")},
        {"integer double sign", document("<integer>--1</integer>")},
        {"real not a number", document("<real>1.2.3</real>")},
        {"real empty", document("<real/>")},
        {"depth 257", nestedArrays(257)},
        {"invalid UTF-8", document("<string>\xff\xfe</string>")},
        {"undefined entity", document("<string>&nbsp;</string>")},
        {"entity declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist><string>&b;</string></plist>"},
        {"junk after the root", good + "<x/>"},
        {"over 64 MiB", huge},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
        std::string reason;
        EXPECT_EQ(engine::parsePlist(c.xml, &reason), nullptr) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
        // Here bad input gives an empty dictionary instead of null.
        EXPECT_EQ(engine::parsePlistDictionary(c.xml)->count(), 0u) << c.name;
    }
}

TEST(PlistRead, DictionaryViewOfOtherRoots) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(engine::parsePlistDictionary(document("<array><string>x</string></array>"))->count(), 0u);
    engine::Dictionary* d = engine::parsePlistDictionary(document("<dict><key>k</key><integer>3</integer></dict>"));
    EXPECT_EQ(difference(d, dict({{"k", integer(3)}})), "");
}

TEST(PlistWrite, LayoutOfSmallTrees) {
    engine::AutoreleasePool pool;
    EXPECT_EQ(engine::writePlist(dict({})), kHead + "<dict/>\n</plist>\n");
    // A raw carriage return would be read back as a line feed, so the writer emits a character
    // reference.
    EXPECT_EQ(engine::writePlist(str("a\rb")), kHead + "<string>a&#13;b</string>\n</plist>\n");
    // Reals get the shortest digits that read back as the same double: 0.1 stays 0.1 and a third
    // takes sixteen digits. The minus sign of -0 is kept.
    EXPECT_EQ(engine::writePlist(arr({real(0.1), real(1.0 / 3), real(-0.0), real(1e21), real(NAN)})),
              kHead + "<array>\n\t<real>0.1</real>\n\t<real>0.3333333333333333</real>\n\t<real>-0</real>\n"
                      "\t<real>1e+21</real>\n\t<real>nan</real>\n</array>\n</plist>\n");
}

TEST(PlistWrite, OwnRoundTripKeepsTheWholeTree) {
    engine::AutoreleasePool pool;
    engine::Dictionary* tree = peerTree(true);
    tree->setObject(str("\r\r\n\n \r"), "only line ends");
    // Valid characters near the borders: U+007F, U+0080, U+FFFD and U+10FFFF. The next test has
    // U+FFFE and a value beyond U+10FFFF refused. The length of 10 is their UTF-8 size, 1 + 2 + 3
    // + 4.
    tree->setObject(str(std::string("\x7f\xc2\x80\xef\xbf\xbd\xf4\x8f\xbf\xbf", 10)), "edge characters");
    std::string xml = engine::writePlist(tree);
    ASSERT_FALSE(xml.empty());
    EXPECT_EQ(difference(engine::parsePlist(xml), tree), "");
    EXPECT_EQ(engine::writePlist(engine::parsePlist(xml)), xml);
}

TEST(PlistWrite, RefusesWhatCannotBeReadBack) {
    engine::AutoreleasePool pool;
    // The array contains itself, so a writer that followed it blindly would not end.
    engine::Array* cycle = arr({str("x")});
    cycle->addObject(cycle);
    engine::Ref* deep = str("bottom");
    for (int i = 0; i < 257; ++i) deep = arr({deep});
    auto* foreign = new NotAValue;
    struct Case { const char* name; const engine::Ref* root; };
    // E4 B8 lacks its third byte, C0 80 is a two-byte form of NUL, ED A0 80 encodes the surrogate
    // U+D800, and F4 90 80 80 would be U+110000.
    const Case cases[] = {
        {"null root", nullptr},
        {"control character", str("bell\x07")},
        {"NUL byte", str(std::string("a\0b", 3))},
        {"control character in a key", dict({{"esc\x1b", str("v")}})},
        {"invalid UTF-8", arr({str("\xff")})},
        {"truncated UTF-8", str("\xe4\xb8")},
        {"overlong UTF-8", str("\xc0\x80")},
        {"surrogate", str("\xed\xa0\x80")},
        {"U+FFFE", str("\xef\xbf\xbe")},
        {"beyond U+10FFFF", str("\xf4\x90\x80\x80")},
        {"not a value", dict({{"node", foreign}})},
        {"cycle", cycle},
        {"depth 257", deep},
    };
    TempDir dir;
    // The refused writes aim at this existing file: its contents must stay, and the listing shows
    // that no partial file was left beside it.
    const std::string file = dir.write("kept.plist", "old contents");
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(engine::writePlist(c.root), "") << c.name;
        EXPECT_FALSE(engine::writePlistToFile(c.root, file)) << c.name;
        EXPECT_EQ(capture.lines.size(), 2u) << c.name;
    }
    EXPECT_EQ(TempDir::read(file), "old contents");
    EXPECT_EQ(TempDir::listing(dir.path()), "kept.plist");
    // Takes the array out of itself so that it does not hold itself alive. The foreign object came
    // from a plain new, so the test drops that reference itself.
    cycle->removeAllObjects();
    foreign->release();
}

TEST(PlistFiles, ReadThroughTheFileLookup) {
    engine::AutoreleasePool pool;
    TempDir dir;
    auto& files = engine::FileUtils::getInstance();
    const auto savedRoots = files.getResourceRoots();
    files.setResourceRoots({dir.path()});
    dir.write("levels/level.plist", document("<dict><key>row</key><string>YRB</string></dict>"));
    dir.write("list.plist", document("<array><integer>1</integer></array>"));
    dir.write("damaged.plist", document("<dict><key>row</key>"));
    files.addSearchPath("levels", true);

    EXPECT_EQ(difference(engine::dictionaryWithContentsOfFile("level.plist"), dict({{"row", str("YRB")}})), "");
    EXPECT_EQ(difference(engine::arrayWithContentsOfFile(dir / "list.plist"), arr({integer(1)})), "");
    // A root of the wrong kind, a missing file and a damaged one give the same empty container
    // here; plistWithContentsOfFile gives null and a reason for the last two.
    EXPECT_EQ(engine::dictionaryWithContentsOfFile("list.plist")->count(), 0u);
    EXPECT_EQ(engine::arrayWithContentsOfFile("level.plist")->count(), 0u);
    EXPECT_EQ(engine::dictionaryWithContentsOfFile("missing.plist")->count(), 0u);
    EXPECT_EQ(engine::dictionaryWithContentsOfFile("damaged.plist")->count(), 0u);

    std::string reason;
    EXPECT_EQ(engine::plistWithContentsOfFile("missing.plist", &reason), nullptr);
    EXPECT_NE(reason.find("missing.plist"), std::string::npos) << reason;
    EXPECT_EQ(engine::plistWithContentsOfFile("damaged.plist", &reason), nullptr);
    EXPECT_NE(reason.find("line"), std::string::npos) << reason;

    const std::string written = dir / "written.plist";
    ASSERT_TRUE(engine::writePlistToFile(dict({{"k", str("v")}}), written));
    EXPECT_EQ(difference(engine::plistWithContentsOfFile(written), dict({{"k", str("v")}})), "");

    files.setSearchPaths({});
    files.setResourceRoots(savedRoots);
}

TEST(PlistRead, DamagedCopiesOfAGoodFileNeverBreakTheReader) {
    engine::AutoreleasePool pool;
    const std::string good = engine::writePlist(peerTree(true));
    ASSERT_FALSE(good.empty());
    const char noise[] = {'<', '>', '/', '&', ';', '"', '\0', '\r', 'x', '\xff', '\xe4'};
    unsigned seed = 12345; // a fixed sequence: the same damaged copies on every run
    // A linear congruential generator: the seed advances first, wrapping on overflow, and its low
    // 8 bits are dropped because they repeat after at most 256 steps. What remains is 0 to
    // 16777215.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
    int readable = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string copy = good;
        // Below the size, so each edit starts inside the copy; a truncation at 0 leaves an empty
        // text, and erase stops at the end by itself.
        std::size_t at = next() % copy.size();
        switch (i % 4) {
        case 0: copy.resize(at); break;
        case 1: copy[at] = noise[next() % sizeof noise]; break;
        case 2: copy.insert(at, 1, noise[next() % sizeof noise]); break;
        case 3: copy.erase(at, 1 + next() % 40); break;
        }
        engine::Ref* root = engine::parsePlist(copy);
        if (root) {
            // Whatever still reads is a sound tree that writes and reads back the same.
            ++readable;
            std::string again = engine::writePlist(root);
            ASSERT_FALSE(again.empty()) << i;
            EXPECT_EQ(difference(engine::parsePlist(again), root), "") << i;
        }
        // Frees the trees of the last rounds; nothing pooled is used across rounds, as the good
        // text is a plain string.
        if (i % 100 == 0) pool.drain();
    }
    EXPECT_GT(readable, 0) << "some damage (inside a string, say) leaves a readable file";
    EXPECT_LT(readable, 3000);
}
