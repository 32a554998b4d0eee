#include "AssetFiles.h"

#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <setjmp.h>
#include <sys/stat.h>

#include "BuildSettings.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/TextureArchive.h"
#include "engine/Values.h"

namespace assettest {

const std::vector<std::string>& searchFolders() {
    static const std::vector<std::string> folders = {"animation", "stage", "particle", "fonts", "sound", "packer", "screen", ""};
    return folders;
}

std::string findResource(const std::string& root, const std::string& name) {
    for (const std::string& folder : searchFolders()) {
        const std::string path = folder.empty() ? root + "/" + name : root + "/" + folder + "/" + name;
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

bool decodePng(const std::string& bytes, Picture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void onJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

bool decodeJpeg(const std::string& bytes, Picture& out) {
    jpeg_decompress_struct info {};
    JpegErrors errors {};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 255);
    std::vector<unsigned char> row(static_cast<std::size_t>(out.width) * 3);
    while (info.output_scanline < info.output_height) {
        const auto y = info.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out.width; ++x)
            std::memcpy(&out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4], &row[x * 3], 3);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool parsePair(const std::string& text, int& a, int& b) { return std::sscanf(text.c_str(), "{%d,%d}", &a, &b) == 2; }

bool parseRect(const std::string& text, FrameRect& r) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.width, &r.height) == 4;
}

std::string text(const engine::Dictionary* d, const std::string& key) {
    const engine::String* value = d ? d->valueForKey(key) : nullptr;
    return value ? value->text() : "";
}

} // namespace

bool decodePicture(const std::string& bytes, Picture& out) {
    if (bytes.size() > 8 && std::memcmp(bytes.data(), "\x89PNG", 4) == 0) return decodePng(bytes, out);
    if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
        return decodeJpeg(bytes, out);
    return false;
}

Sheet loadSheet(const std::string& root, const std::string& name) {
    Sheet sheet;
    std::string plistBytes, archive, pngBytes;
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
            sheet.error = "frame " + frameName + " has no rectangle";
            return sheet;
        }
        sheet.frames[frameName] = rect;
    }
    sheet.textureFileName = text(metadata, "textureFileName");
    if (!parsePair(text(metadata, "size"), sheet.declaredWidth, sheet.declaredHeight)) {
        sheet.error = name + ".plist has no size";
        return sheet;
    }
    const std::string archivePath = findResource(root, sheet.textureFileName);
    if (archivePath.empty() || !readBytes(archivePath, archive)) {
        sheet.error = sheet.textureFileName + " is missing";
    } else if (!engine::decodeTextureArchive(archive, settings::kTextureArchiveKey, pngBytes)) {
        sheet.error = sheet.textureFileName + " does not open with the build's key";
    } else if (!decodePicture(pngBytes, sheet.texture)) {
        sheet.error = sheet.textureFileName + " does not hold a picture";
    }
    return sheet;
}

} // namespace assettest
