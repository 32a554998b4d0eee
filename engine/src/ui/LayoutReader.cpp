/*
 * Loads a layout in stages: find the file, check its size, read it, parse the text and build the
 * widgets. A failing stage logs one line with the layout's name and returns null, so a caller
 * needs to test only the result.
 */
#include "engine/ui/LayoutReader.h"

#include <sys/stat.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "ui/LayoutBuilder.h"
#include "ui/LayoutDescription.h"

namespace engine::ui {

Widget* loadLayoutFromText(const std::string& text, const std::string& nameForLog) {
    LayoutDescription description;
    std::string error;
    if (!parseLayout(text, description, error)) {
        log("layout %s: %s", nameForLog.c_str(), error.c_str());
        return nullptr;
    }
    Widget* root = buildWidgetTree(description.root);
    if (!root) log("layout %s: the widgets could not be created", nameForLog.c_str());
    return root;
}

Widget* loadLayout(const std::string& fileName) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fileName);
    struct stat info {};
    if (!files.isFileExist(path) || ::stat(path.c_str(), &info) != 0) {
        log("layout %s: file not found", fileName.c_str());
        return nullptr;
    }
    // Checked before the read, so an oversized file never gets into memory. A file of exactly the
    // limit is accepted.
    if (static_cast<unsigned long long>(info.st_size) > kMaxLayoutFileBytes) {
        log("layout %s: file larger than %zu bytes", fileName.c_str(), kMaxLayoutFileBytes);
        return nullptr;
    }
    // The flag alone decides whether the read failed; an empty text goes on to the parser, which
    // refuses it as invalid JSON.
    bool ok = false;
    const std::string text = files.getFileData(path, &ok);
    if (!ok) {
        log("layout %s: file cannot be read", fileName.c_str());
        return nullptr;
    }
    return loadLayoutFromText(text, fileName);
}

} // namespace engine::ui
