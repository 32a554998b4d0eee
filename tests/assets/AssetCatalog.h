#pragma once
// The list of asset names the game uses (asset_names.txt), parsed into what each test walks.
#include <map>
#include <string>
#include <vector>

namespace assettest {

struct FrameUse {
    std::string screen;  // empty for frames of the bubble batch
    std::string name;
};

struct PictureSpec {
    std::string name;
    int width = 0, height = 0;  // 0: any sensible size
};

struct CharMapSpec {
    std::string name;
    int cellWidth = 0, cellHeight = 0;
};

struct StripSpec {
    std::string name;
    int frames = 0;
};

struct ParticleSpec {
    std::string name, texture;
};

struct Catalog {
    // screen -> language ("en", "cn", "jp") -> sheets it loads
    std::map<std::string, std::map<std::string, std::vector<std::string>>> screens;
    std::vector<FrameUse> frames;
    std::vector<std::string> batchFrames;
    std::vector<std::string> sheets;
    std::vector<PictureSpec> pictures;
    std::vector<CharMapSpec> charMaps;
    std::vector<StripSpec> strips;
    std::vector<ParticleSpec> particles;
    std::vector<std::string> sounds;
    std::string music;
    double musicSeconds = 0;
    std::vector<std::string> errors;  // lines that could not be read
};

Catalog loadCatalog(const std::string& path);

} // namespace assettest

namespace assettest {
// The project's list, read once.
const Catalog& gameCatalog();
// Where the build generated the resources.
std::string generatedRoot();
} // namespace assettest
