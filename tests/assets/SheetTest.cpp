// Sprite sheets: every plist parses, its archive opens with the build's key and holds every
// frame inside the texture without overlaps (that every screen finds its frames is checked
// through the engine's own frame cache in EngineLoadTest).
#include <gtest/gtest.h>

#include <set>

#include "AssetCatalog.h"
#include "AssetFiles.h"
#include "BuildSettings.h"
#include "engine/TextureArchive.h"

namespace assettest {
namespace {

const std::map<std::string, Sheet>& allSheets() {
    static const std::map<std::string, Sheet> sheets = [] {
        std::map<std::string, Sheet> loaded;
        for (const std::string& name : gameCatalog().sheets) loaded[name] = loadSheet(generatedRoot(), name);
        return loaded;
    }();
    return sheets;
}

bool hasInk(const Picture& texture, const FrameRect& r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (texture.alphaAt(x, y) > 0) return true;
    return false;
}

TEST(Sheets, EverySheetOpensWithTheBuildKeyAndHoldsItsFrames) {
    for (const auto& [name, sheet] : allSheets()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sheet.error.empty()) << sheet.error;
        EXPECT_EQ(sheet.textureFileName, name + ".pvr.ccz");
        EXPECT_EQ(sheet.declaredWidth, sheet.texture.width);
        EXPECT_EQ(sheet.declaredHeight, sheet.texture.height);
        EXPECT_FALSE(sheet.frames.empty());
        std::vector<std::pair<std::string, FrameRect>> placed(sheet.frames.begin(), sheet.frames.end());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const FrameRect& r = placed[i].second;
            ASSERT_TRUE(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= sheet.texture.width &&
                        r.y + r.height <= sheet.texture.height)
                << placed[i].first << " lies outside the texture";
            // Only the invisible touch area may be empty.
            if (placed[i].first != "trans.png") {
                EXPECT_TRUE(hasInk(sheet.texture, r)) << placed[i].first << " is blank";
            }
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                const FrameRect& o = placed[j].second;
                const bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << placed[i].first << " overlaps " << placed[j].first;
            }
        }
    }
}

TEST(Sheets, ArchivesDoNotOpenWithAnotherKey) {
    std::string archive;
    engine::Image pixels;
    ASSERT_TRUE(readBytes(findResource(generatedRoot(), "bubbles.pvr.ccz"), archive));
    uint32_t otherKey[4] = {settings::kTextureArchiveKey[0] ^ 1u, settings::kTextureArchiveKey[1],
                            settings::kTextureArchiveKey[2], settings::kTextureArchiveKey[3]};
    EXPECT_FALSE(engine::decodeTextureArchivePixels(archive, otherKey, pixels));
    EXPECT_TRUE(engine::decodeTextureArchivePixels(archive, settings::kTextureArchiveKey, pixels));
}

TEST(Sheets, ArchivesHoldTheirPixels) {
    // The game opens every sheet with one inflate, not a PNG decode inside the archive.
    for (const auto& [name, sheet] : allSheets()) {
        std::string archive;
        ASSERT_TRUE(readBytes(findResource(generatedRoot(), sheet.textureFileName), archive)) << name;
        EXPECT_TRUE(engine::holdsTexturePixels(archive)) << name;
    }
}

TEST(Sheets, TheBubbleBatchTextureHoldsEveryBubbleFrame) {
    const Sheet& bubbles = allSheets().at("bubbles");
    for (const std::string& name : gameCatalog().batchFrames) EXPECT_TRUE(bubbles.frames.count(name)) << name;
    // The board's bubbles are 90 × 90, so the body sits at (45, 45) of the bubble's own picture.
    for (const char* name : {"bubbleBg.png", "bubbles_0.png", "bubbles_6.png", "boss1_0.png", "bubbles_ko.png"}) {
        EXPECT_EQ(bubbles.frames.at(name).width, 90) << name;
        EXPECT_EQ(bubbles.frames.at(name).height, 90) << name;
    }
    // The visible ball of a colour bubble is about 60 across: solid 27 from its middle in every
    // direction, clear 35 away, so neighbours 60 apart just touch.
    for (int colour = 1; colour <= 9; ++colour) {
        const std::string name = "bubbles_" + std::to_string(colour) + ".png";
        const FrameRect& r = bubbles.frames.at(name);
        const int cx = r.x + 45, cy = r.y + 45;
        for (const auto& [dx, dy] : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1), std::make_pair(0, -1)}) {
            EXPECT_GT(bubbles.texture.alphaAt(cx + 27 * dx, cy + 27 * dy), 200) << name;
            EXPECT_LT(bubbles.texture.alphaAt(cx + 35 * dx, cy + 35 * dy), 20) << name;
        }
    }
}

} // namespace
} // namespace assettest

namespace assettest {
namespace {

// "otheren" and "othercn" are one sheet in two languages: the same base name.
std::string languageBase(const std::string& sheet) {
    for (const char* suffix : {"en", "cn", "jp"})
        if (sheet.size() > 2 && sheet.compare(sheet.size() - 2, 2, suffix) == 0) return sheet.substr(0, sheet.size() - 2);
    return sheet;
}

// The frame cache is keyed by frame name alone, so a name in two sheets would depend on load
// order; only the language versions of one sheet may share names.
TEST(Sheets, NoFrameNameIsInTwoDifferentSheets) {
    std::map<std::string, std::string> owner;
    for (const auto& [sheetName, sheet] : allSheets()) {
        for (const auto& [frame, rect] : sheet.frames) {
            auto [it, inserted] = owner.emplace(frame, sheetName);
            EXPECT_TRUE(inserted || languageBase(it->second) == languageBase(sheetName))
                << frame << " is in " << it->second << " and " << sheetName;
        }
    }
}

} // namespace
} // namespace assettest

namespace assettest {
namespace {

// A Japanese sheet stands in for its English one: it holds the same frame names, and a frame
// whose size does not follow its words (the same in English and Chinese: ribbons, buttons, the
// wheel's button) keeps that size, so the layouts place it alike.
TEST(Sheets, EveryJapaneseSheetHoldsTheEnglishFramesAtTheirSizes) {
    int compared = 0;
    for (const auto& [name, japanese] : allSheets()) {
        if (name.size() < 3 || name.compare(name.size() - 2, 2, "jp") != 0) continue;
        const std::string base = languageBase(name);
        const auto english = allSheets().find(base + "en");
        const auto chinese = allSheets().find(base + "cn");
        if (english == allSheets().end()) continue; // a sheet made only per language (the help pages)
        ASSERT_NE(chinese, allSheets().end()) << base;
        ++compared;
        for (const auto& [frame, rect] : english->second.frames) {
            const auto own = japanese.frames.find(frame);
            ASSERT_NE(own, japanese.frames.end()) << name << " lacks " << frame;
            const auto cn = chinese->second.frames.find(frame);
            if (cn != chinese->second.frames.end() && cn->second.width == rect.width && cn->second.height == rect.height) {
                EXPECT_EQ(own->second.width, rect.width) << name << ": " << frame;
                EXPECT_EQ(own->second.height, rect.height) << name << ": " << frame;
            }
        }
        EXPECT_EQ(japanese.frames.size(), english->second.frames.size()) << name;
    }
    EXPECT_EQ(compared, 6) << "menulayer, levelselect, other, spin, bubbles and help each have a Japanese sheet";
}

} // namespace
} // namespace assettest
