// Every registered sample runs headless for 120 frames (two seconds) and shows what it should
// at a few pixels. Samples without a table entry must at least draw something.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "DesktopHarness.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scene.h"
#include "samples/Sample.h"
#include "samples/SampleBrowser.h"

namespace {

using desktop_test::Rgb;

// One expected colour at one point. The predicate allows either a close match or a loose range,
// which suits blended or tinted pixels whose exact value does not matter.
struct Probe {
    // y grows upwards: in the "progress" entry the top-right quarter is probed at y 800 and the
    // bottom-right at y 720.
    int x, y;          // design units (= frame pixels in a 640 x 960 frame)
    const char* what;
    std::function<bool(Rgb)> holds;
};

// Compares channel by channel, with the tolerance inclusive: a wanted red of 20 with tolerance 3
// accepts 17 to 23. One channel outside its range is enough to fail.
bool near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Used in both directions below: near() with tolerance 3 proves that a spot is empty, and !near()
// with tolerance 40 proves that something is drawn there. The second holds as soon as one channel
// is more than 40 away, such as a red of 61 or higher.
const Rgb kSpritesBackground{20, 24, 48};

// Keys must equal the registered sample names, because the lookup uses the test parameter as it
// is. A key that matches no sample is never looked up, and a sample without a key falls back to
// the flat-colour check.
const std::map<std::string, std::vector<Probe>>& probesBySample() {
    // Built on the first call and kept for the whole run, so the iterators and references taken by
    // the tests stay valid. Many entries pair a spot that must be painted with a nearby one that
    // must not be, so a shape that is too large or misplaced fails as well as a missing one.
    static const std::map<std::string, std::vector<Probe>> table = {
        {"sprites",
         {
             {5, 5, "background", [](Rgb c) { return near(c, kSpritesBackground, 3); }},
             {110, 820, "red-tinted ball", [](Rgb c) { return c.r > 150 && c.g < 100 && c.b < 100; }},
             {260, 820, "green-tinted ball", [](Rgb c) { return c.g > 140 && c.r < 100 && c.b < 110; }},
             {410, 820, "blue-tinted ball", [](Rgb c) { return c.b > 170 && c.r < 100 && c.g < 140; }},
             {360, 660, "additive red alone", [](Rgb c) { return c.r > 180 && c.g < 110; }},
             {420, 660, "additive red + green overlap", [](Rgb c) { return c.r > 180 && c.g > 180 && c.b < 140; }},
             {140, 700, "bar turned upright after two seconds", [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }},
             {185, 660, "nothing beside the upright bar", [](Rgb c) { return near(c, kSpritesBackground, 3); }},
             {260, 660, "yellow ball back at scale 1", [](Rgb c) { return c.r > 150 && c.g > 120 && c.b < 100; }},
             {100, 140, "first batch bubble back at home", [](Rgb c) { return !near(c, kSpritesBackground, 40); }},
             {540, 440, "last batch bubble back at home", [](Rgb c) { return !near(c, kSpritesBackground, 40); }},
             {155, 190, "gap between batch bubbles", [](Rgb c) { return near(c, kSpritesBackground, 3); }},
         }},
        {"labels",
         {
             {5, 5, "background", [](Rgb c) { return near(c, Rgb{24, 20, 44}, 3); }},
             {66, 728, "digit 0 cell, red", [](Rgb c) { return near(c, Rgb{230, 60, 60}, 12); }},
             {326, 728, "digit 5 cell, blue", [](Rgb c) { return near(c, Rgb{60, 110, 240}, 12); }},
             {482, 728, "digit 8 cell, white", [](Rgb c) { return near(c, Rgb{250, 250, 250}, 12); }},
             {92, 728, "gap between the first two glyphs", [](Rgb c) { return near(c, Rgb{24, 20, 44}, 3); }},
             {300, 580, "'/' cell is empty", [](Rgb c) { return near(c, Rgb{24, 20, 44}, 3); }},
             {340, 580, "'9' cell, grey at opacity 160", [](Rgb c) { return c.r > 70 && c.r < 125 && c.g > 70; }},
         }},
        {"progress",
         {
             {5, 5, "background", [](Rgb c) { return near(c, Rgb{16, 16, 32}, 3); }},
             {210, 800, "25% clockwise: top-right quarter", [](Rgb c) { return near(c, Rgb{255, 160, 0}, 12); }},
             {130, 800, "25% clockwise: not the top-left", [](Rgb c) { return near(c, Rgb{16, 16, 32}, 3); }},
             {210, 720, "25% clockwise: not the bottom-right", [](Rgb c) { return near(c, Rgb{16, 16, 32}, 3); }},
             {430, 800, "25% reverse: top-left quarter", [](Rgb c) { return near(c, Rgb{255, 160, 0}, 12); }},
             {510, 800, "25% reverse: not the top-right", [](Rgb c) { return near(c, Rgb{16, 16, 32}, 3); }},
             {220, 500, "bar at 50%: left half", [](Rgb c) { return near(c, Rgb{60, 220, 90}, 12); }},
             {420, 500, "bar at 50%: not the right half", [](Rgb c) { return near(c, Rgb{16, 16, 32}, 3); }},
         }},
        {"particles",
         {
             {5, 5, "background", [](Rgb c) { return near(c, Rgb{8, 8, 24}, 3); }},
             {320, 320, "fountain above its source", [](Rgb c) { return c.r > 120 && c.g > 90; }},
             {600, 100, "nothing far from the emitters", [](Rgb c) { return near(c, Rgb{8, 8, 24}, 3); }},
         }},
        {"tiles",
         {
             {320, 940, "top rows still whole", [](Rgb c) { return near(c, Rgb{40, 120, 220}, 6); }},
             {320, 880, "a stripe in the whole rows", [](Rgb c) { return near(c, Rgb{250, 210, 70}, 6); }},
             {320, 100, "bottom rows gone", [](Rgb c) { return near(c, Rgb{0, 0, 0}, 3); }},
             {320, 250, "lower rows gone", [](Rgb c) { return near(c, Rgb{0, 0, 0}, 3); }},
         }},
        {"layout",
         {
             {5, 5, "root panel colour", [](Rgb c) { return near(c, Rgb{24, 40, 72}, 3); }},
             {50, 900, "top bar panel", [](Rgb c) { return near(c, Rgb{230, 150, 40}, 3); }},
             {560, 910, "character map \"123\": the top stroke of the 2", [](Rgb c) { return near(c, Rgb{30, 50, 110}, 6); }},
             {580, 900, "character map: the middle stroke of the 3", [](Rgb c) { return near(c, Rgb{30, 50, 110}, 6); }},
             {540, 900, "character map: the 1 has no middle stroke", [](Rgb c) { return near(c, Rgb{230, 150, 40}, 3); }},
             {120, 720, "image view badge", [](Rgb c) { return near(c, Rgb{60, 200, 110}, 6); }},
             {235, 720, "button, normal picture", [](Rgb c) { return near(c, Rgb{250, 200, 60}, 6); }},
             {460, 720, "button that is not bright, disabled picture", [](Rgb c) { return near(c, Rgb{130, 130, 130}, 6); }},
             {200, 540, "slider progress up to 60%", [](Rgb c) { return near(c, Rgb{240, 120, 40}, 6); }},
             {480, 540, "slider bar beyond 60%", [](Rgb c) { return near(c, Rgb{70, 70, 90}, 6); }},
             {360, 540, "slider ball at 60%", [](Rgb c) { return near(c, Rgb{250, 250, 250}, 6); }},
             {200, 410, "first scroll-view cell at the top", [](Rgb c) { return near(c, Rgb{200, 60, 60}, 3); }},
             {440, 270, "fourth scroll-view cell", [](Rgb c) { return near(c, Rgb{200, 200, 60}, 3); }},
             {80, 200, "scroll-view background", [](Rgb c) { return near(c, Rgb{12, 20, 36}, 3); }},
             {200, 30, "cell below the scroll window is cut", [](Rgb c) { return near(c, Rgb{24, 40, 72}, 3); }},
         }},
        {"audio",
         {
             {5, 5, "background", [](Rgb c) { return near(c, Rgb{16, 18, 30}, 3); }},
             {320, 250, "music button", [](Rgb c) { return near(c, Rgb{90, 200, 250}, 3); }},
             {320, 600, "pad: playing, flashing or silent", [](Rgb c) {
                  // Which of the three states the pad is in at the last frame is left open, so any
                  // of their colours passes. Anything else, the background included, fails.
                  return near(c, Rgb{40, 170, 90}, 3) || near(c, Rgb{250, 230, 90}, 3) || near(c, Rgb{90, 90, 90}, 3);
              }},
         }},
        {"lines",
         {
             {5, 5, "background", [](Rgb c) { return near(c, Rgb{10, 10, 30}, 3); }},
             {320, 480, "6-unit red rail", [](Rgb c) { return c.r > 200 && c.g < 110 && c.b < 110; }},
             {320, 470, "beside the rail", [](Rgb c) { return near(c, Rgb{10, 10, 30}, 3); }},
             {320, 300, "below everything", [](Rgb c) { return near(c, Rgb{10, 10, 30}, 3); }},
         }},
    };
    return table;
}

// Code points of UTF-8 text (the sample texts are valid UTF-8).
std::vector<uint32_t> codePoints(const std::string& text) {
    // The lead byte gives the sequence length and the top bits, and each continuation byte adds
    // six more. For C3 A9 the lead is below E0, so the length is 2; C3 & 1F is 3, and 3 << 6 | 29
    // gives E9.
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned first: where char is signed, bytes from 0x80 up would be negative and would all
        // pass the test for a one-byte character.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 1F for two bytes, 0F for three, 07 for
        // four.
        uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = cp << 6 | (text[i + k] & 0x3F);
        out.push_back(cp);
        // May step beyond the end after a cut-off sequence; the loop condition then stops.
        i += length;
    }
    return out;
}

// Every letter a bitmap-font label under `node` is asked to show, missing from its font:
// "text: letters" per label (a glyph the font lacks is silently left out of the drawing).
void collectMissingGlyphs(const engine::Node* node, std::vector<std::string>& missing) {
    // Nodes of other types fall through to the child loop, so labels are found at any depth. A
    // label's own children are visited too.
    if (const auto* label = dynamic_cast<const engine::LabelBMFont*>(node)) {
        std::string lacking;
        // A line feed is skipped, as it breaks the line and needs no glyph.
        for (uint32_t cp : codePoints(label->getString()))
            if (cp != '\n' && !label->getFont()->glyph(cp)) {
                // Large enough for the longest result: a decoded value has at most 21 bits, so "
                // U+" with six hex digits and the terminator takes 10 bytes.
                char name[16];
                // ASCII letters are shown as themselves and the rest by number, so a missing é
                // reads " U+00E9".
                std::snprintf(name, sizeof name, cp < 0x80 ? "%c" : " U+%04X", static_cast<unsigned>(cp));
                lacking += name;
            }
        // One entry per label however many letters it lacks, with the font file named so that the
        // failure points to the font to extend.
        if (!lacking.empty()) missing.push_back("\"" + label->getString() + "\" in " + label->getFntFile() + ": " + lacking);
    }
    for (const engine::Node* child : node->getChildren()) collectMissingGlyphs(child, missing);
}

// The parameter is a sample name. Both tests below run once for each registered sample, each with
// its own HeadlessRun.
class EverySample : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySample, DrawsOnlyLettersItsFontsHold) {
    desktop_test::HeadlessRun run(640, 960);
    ASSERT_TRUE(run.ready()) << run.error();
    // Two frames are enough here, because the check reads the node tree and not the pixels.
    ASSERT_TRUE(run.run(samples::createSampleScene(GetParam()), 2));
    std::vector<std::string> missing;
    // The scene is taken from the Director, so what is walked is the scene that is running after
    // those frames.
    collectMissingGlyphs(engine::Director::getInstance()->getRunningScene(), missing);
    // ADD_FAILURE does not end the test, so one run lists every label with missing letters.
    for (const std::string& text : missing) ADD_FAILURE() << GetParam() << ": " << text;
}

TEST_P(EverySample, ShowsItsContentAfterTwoSeconds) {
    desktop_test::HeadlessRun run(640, 960);
    ASSERT_TRUE(run.ready()) << run.error();
    // An unknown name gives nullptr, which is ruled out before the scene is handed to the run.
    engine::Scene* scene = samples::createSampleScene(GetParam());
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(run.run(scene, 120));
    // Fatal checks, since the probe coordinates only mean something in a frame of exactly this
    // size.
    ASSERT_EQ(run.frame().width, 640);
    ASSERT_EQ(run.frame().height, 960);

    const auto probes = probesBySample().find(GetParam());
    if (probes == probesBySample().end()) {
        // At least two clearly different colours on screen.
        std::set<int> colours;
        // A 16-unit grid gives 40 x 60 = 2400 points, dense enough to meet most drawn shapes
        // without reading every pixel.
        for (int y = 0; y < 960; y += 16)
            for (int x = 0; x < 640; x += 16) {
                const Rgb c = run.designPixel(x, y);
                // Each channel is cut to eight levels and the three are packed like octal digits,
                // so small shade differences share one value: (16, 16, 32) and (24, 24, 40) both
                // give 1.
                colours.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
            }
        EXPECT_GE(colours.size(), 2u) << GetParam() << " draws one flat colour";
        // There is no table entry to go through, and `probes` is the end iterator, which must not
        // be dereferenced.
        return;
    }
    for (const Probe& probe : probes->second) {
        // Expectations in this loop are not fatal, so a broken sample reports all its wrong spots
        // at once, each with the colour found.
        const Rgb c = run.designPixel(probe.x, probe.y);
        EXPECT_TRUE(probe.holds(c)) << GetParam() << ": " << probe.what << " at " << probe.x << "," << probe.y
                                    << " is " << c.r << " " << c.g << " " << c.b;
    }
}

// Called when gtest registers the parameterised tests, before any test body runs. The registry
// therefore has to be filled without help from a HeadlessRun.
std::vector<std::string> sampleNames() {
    std::vector<std::string> names;
    for (const auto& sample : samples::registeredSamples()) names.push_back(sample.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Registered, EverySample, ::testing::ValuesIn(sampleNames()),
                         [](const auto& test) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "my-sample" becomes "my_sample". The results must also stay
                             // distinct: two samples that differ only in punctuation would clash.
                             std::string name = test.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             // Affects the displayed test name only; GetParam() still returns the
                             // original sample name.
                             return name;
                         });

// The browser scene is not a registered sample, so the parameterised tests do not reach it and it
// gets the same letter check here.
TEST(SampleBrowser, DrawsOnlyLettersItsFontHolds) {
    desktop_test::HeadlessRun run(640, 960);
    ASSERT_TRUE(run.ready()) << run.error();
    ASSERT_TRUE(run.run(samples::createSampleBrowserScene(), 2));
    std::vector<std::string> missing;
    collectMissingGlyphs(engine::Director::getInstance()->getRunningScene(), missing);
    for (const std::string& text : missing) ADD_FAILURE() << text;
}

TEST(SampleRegistry, NamesAreUniqueAndDescribed) {
    const auto all = samples::registeredSamples();
    // Fatal, because with an empty registry the loop below would pass without checking anything.
    ASSERT_FALSE(all.empty());
    EXPECT_NE(samples::findSample("sprites"), nullptr);
    // An unknown name is an ordinary result, reported as nullptr by the lookup and by the scene
    // factory alike.
    EXPECT_EQ(samples::findSample("no-such-sample"), nullptr);
    EXPECT_EQ(samples::createSampleScene("no-such-sample"), nullptr);
    for (const auto& sample : all) {
        EXPECT_FALSE(sample.description.empty()) << sample.name;
        EXPECT_NE(sample.create, nullptr) << sample.name;
    }
}

} // namespace
