/*
 * Turns a bare resource name into decoded pixels and frame rectangles for the tests. loadSheet
 * chains the other steps: findResource gives a path, readBytes its contents, the plist supplies
 * the rectangles and the archive's name, and the decoded archive becomes the sheet's texture.
 * Failures come back as an empty path, false or a text in the sheet's error, so callers must check
 * that before touching pixels. Opening an archive also sets the engine's archive key, which
 * outlasts the call.
 */
#include "AssetFiles.h"

#include <cstdio>
#include <utility>
#include <sys/stat.h>

#include "BuildSettings.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/MediaCodecs.h"
#include "engine/Plist.h"
#include "engine/TextureArchive.h"
#include "engine/Values.h"

namespace assettest {

const std::vector<std::string>& searchFolders() {
    // The empty last entry stands for the root itself. It must stay last, because the EngineLoad
    // fixture drops it with pop_back().
    static const std::vector<std::string> folders = {"animation", "stage", "particle", "fonts", "sound", "packer", "screen", ""};
    return folders;
}

std::string findResource(const std::string& root, const std::string& name) {
    for (const std::string& folder : searchFolders()) {
        const std::string path = folder.empty() ? root + "/" + name : root + "/" + folder + "/" + name;
        // The first match wins, so a file in "stage" hides one of the same name in "screen".
        // Directories are passed over.
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
    }
    return "";
}

bool readBytes(const std::string& path, std::string& bytes) {
    bool ok = false;
    bytes = engine::FileUtils::getInstance().getFileData(path, &ok);
    return ok;
}

namespace {

bool parsePair(const std::string& text, int& a, int& b) { return std::sscanf(text.c_str(), "{%d,%d}", &a, &b) == 2; }

bool parseRect(const std::string& text, FrameRect& r) {
    // The number of converted fields is the check: "{{2,3},{40,50}}" converts four and gives x=2,
    // y=3, width=40, height=50, while "{{2,3}}" stops after two and is refused.
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.width, &r.height) == 4;
}

std::string text(const engine::Dictionary* d, const std::string& key) {
    // A null dictionary or value becomes "", which parseRect and parsePair both reject, so callers
    // need no separate null check.
    const engine::String* value = d ? d->valueForKey(key) : nullptr;
    return value ? value->text() : "";
}

} // namespace

bool decodePicture(const std::string& bytes, Picture& out) {
    engine::Image image;
    if (!engine::decodePictureBytes(bytes, image, "asset")) return false;
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(image.rgba);
    return true;
}

Sheet loadSheet(const std::string& root, const std::string& name) {
    Sheet sheet;
    std::string plistBytes, archive;
    const std::string plistPath = findResource(root, name + ".plist");
    if (plistPath.empty() || !readBytes(plistPath, plistBytes)) {
        sheet.error = name + ".plist is missing";
        return sheet;
    }
    engine::AutoreleasePool pool;
    engine::Dictionary* dict = engine::parsePlistDictionary(plistBytes);
    auto* frames = dynamic_cast<engine::Dictionary*>(dict->objectForKey("frames"));
    auto* metadata = dynamic_cast<engine::Dictionary*>(dict->objectForKey("metadata"));
    if (!frames || !metadata) {
        sheet.error = name + ".plist has no frames or metadata";
        return sheet;
    }
    for (const auto& [frameName, entry] : frames->entries()) {
        FrameRect rect;
        auto* frame = dynamic_cast<engine::Dictionary*>(entry.get());
        if (!frame || !parseRect(text(frame, "frame"), rect)) {
            // One bad rectangle ends the load, leaving the frames read so far in the map and the
            // texture empty.
            sheet.error = "frame " + frameName + " has no rectangle";
            return sheet;
        }
        sheet.frames[frameName] = rect;
    }
    // The archive is found by the name in the metadata, which need not match the plist's own name.
    sheet.textureFileName = text(metadata, "textureFileName");
    if (!parsePair(text(metadata, "size"), sheet.declaredWidth, sheet.declaredHeight)) {
        sheet.error = name + ".plist has no size";
        return sheet;
    }
    const std::string archivePath = findResource(root, sheet.textureFileName);
    if (archivePath.empty() || !readBytes(archivePath, archive)) {
        sheet.error = sheet.textureFileName + " is missing";
    } else {
        // The game installs the build's key at start and opens archives with it.
        engine::setTextureArchiveKey(settings::kTextureArchiveKey);
        engine::Image image;
        if (!engine::decodeArchivedPictureBytes(archive, image, sheet.textureFileName)) {
            sheet.error = sheet.textureFileName + " does not open with the build's key";
        } else {
            // The decoded size is stored beside the size the plist declares; the two are not
            // compared here.
            sheet.texture.width = image.width;
            sheet.texture.height = image.height;
            sheet.texture.rgba = std::move(image.rgba);
        }
    }
    return sheet;
}

} // namespace assettest
