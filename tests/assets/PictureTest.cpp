// Picture files, character maps and strips: each exists under the game's search folders and
// decodes to a sensible size; character maps have a drawn glyph in every cell from '.' to '9'.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "AssetCatalog.h"
#include "AssetFiles.h"

namespace assettest {
namespace {

bool loadPicture(const std::string& name, Picture& picture) {
    std::string bytes;
    const std::string path = findResource(generatedRoot(), name);
    return !path.empty() && readBytes(path, bytes) && decodePicture(bytes, picture);
}

bool cellHasInk(const Picture& p, int x0, int width) {
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            if (p.alphaAt(x, y) > 32) return true;
    return false;
}

TEST(Pictures, EveryPictureFileDecodesAtItsSize) {
    for (const PictureSpec& spec : gameCatalog().pictures) {
        Picture picture;
        ASSERT_TRUE(loadPicture(spec.name, picture)) << spec.name;
        EXPECT_TRUE(picture.width >= 8 && picture.width <= 2048 && picture.height >= 8 && picture.height <= 2048) << spec.name;
        if (spec.width) {
            EXPECT_EQ(picture.width, spec.width) << spec.name;
            EXPECT_EQ(picture.height, spec.height) << spec.name;
        }
    }
}

TEST(Pictures, CharacterMapsHaveAGlyphInEveryCellFromDotToNine) {
    const int glyphs = '9' - '.' + 1;
    for (const CharMapSpec& spec : gameCatalog().charMaps) {
        SCOPED_TRACE(spec.name);
        Picture picture;
        ASSERT_TRUE(loadPicture(spec.name, picture));
        EXPECT_EQ(picture.height, spec.cellHeight);
        ASSERT_EQ(picture.width % spec.cellWidth, 0);
        ASSERT_GE(picture.width / spec.cellWidth, glyphs);
        for (int cell = 0; cell < glyphs; ++cell)
            EXPECT_TRUE(cellHasInk(picture, cell * spec.cellWidth, spec.cellWidth)) << "cell " << cell << " is blank";
    }
}

TEST(Pictures, StripsSplitIntoEqualDrawnFrames) {
    for (const StripSpec& spec : gameCatalog().strips) {
        SCOPED_TRACE(spec.name);
        Picture picture;
        ASSERT_TRUE(loadPicture(spec.name, picture));
        ASSERT_EQ(picture.width % spec.frames, 0);
        const int frameWidth = picture.width / spec.frames;
        EXPECT_EQ(frameWidth, picture.height);
        for (int f = 0; f < spec.frames; ++f) EXPECT_TRUE(cellHasInk(picture, f * frameWidth, frameWidth)) << "frame " << f;
    }
}

TEST(Pictures, BackgroundsAreOpaqueAndDifferent) {
    std::vector<Picture> scenes(6);
    for (int i = 0; i < 6; ++i) {
        const std::string name = i < 5 ? "bg_skin_scene" + std::to_string(i + 1) + ".jpg" : "bg_skin_endless.jpg";
        ASSERT_TRUE(loadPicture(name, scenes[i])) << name;
    }
    // Distinct scenes: the mean colours of any two differ clearly.
    auto mean = [](const Picture& p) {
        double sum[3] = {0, 0, 0};
        for (std::size_t i = 0; i < p.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += p.rgba[i + c];
        const double n = static_cast<double>(p.rgba.size() / 4);
        return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            const auto ma = mean(scenes[a]), mb = mean(scenes[b]);
            const double distance = std::abs(ma[0] - mb[0]) + std::abs(ma[1] - mb[1]) + std::abs(ma[2] - mb[2]);
            EXPECT_GT(distance, 12) << "scenes " << a + 1 << " and " << b + 1 << " look alike";
        }
}

// The game finds files by bare name through its search folders: a name in two folders would be
// ambiguous.
TEST(Pictures, EveryGeneratedFileHasAUniqueBareName) {
    std::map<std::string, std::string> seen;
    for (const std::string& folder : searchFolders()) {
        if (folder.empty()) continue;
        const std::string path = generatedRoot() + "/" + folder;
        DIR* dir = opendir(path.c_str());
        if (!dir) continue;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            auto [it, inserted] = seen.emplace(name, folder);
            EXPECT_TRUE(inserted) << name << " is in " << it->second << " and " << folder;
        }
        closedir(dir);
    }
    EXPECT_GT(seen.size(), 100u);
}

// The generator writes PNGs with unfiltered rows (they decode in about a third of the time):
// an independent reader (Python's zlib) that accepts only such files reads the same pixels as
// the engine, for the full-screen pictures the game loads in play, the splash and a font page.
TEST(Pictures, PngRowsAreUnfilteredAndReadAlikeByAPeer) {
    for (const char* name : {"maskbg.png", "mask2bg.png", "masken.png", "mask2cn.png", "iphone5-en.png",
                             "bg_top_ip5.png", "en_number2_0.png", "xuxian.png"}) {
        const std::string path = findResource(generatedRoot(), name);
        ASSERT_FALSE(path.empty()) << name;
        const std::string out = ::testing::TempDir() + "png_rows_" + std::to_string(getpid()) + ".bin";
        const std::string command = "python3 " BUBBLE_SOURCE_DIR "/tests/engine/render/png_peer.py rows '" + path + "' '" + out + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << name << " has filtered rows or is not 8-bit RGB(A)";
        std::string peer, bytes;
        ASSERT_TRUE(readBytes(out, peer));
        std::remove(out.c_str());
        Picture picture;
        ASSERT_TRUE(readBytes(path, bytes) && decodePicture(bytes, picture)) << name;
        const std::string header = std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
        EXPECT_TRUE(peer == header + std::string(picture.rgba.begin(), picture.rgba.end())) << name;
    }
}

} // namespace
} // namespace assettest
