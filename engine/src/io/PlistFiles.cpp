/*
 * Joins the property-list reader and writer to files: reading goes through the resource lookup of
 * FileUtils, writing goes straight to the given path.
 */
#include "engine/FileUtils.h"
#include "engine/Plist.h"

namespace engine {

Ref* plistWithContentsOfFile(const std::string& path, std::string* error) {
    bool ok = false;
    std::string data = FileUtils::getInstance().getFileData(path, &ok);
    if (!ok) {
        if (error) *error = "cannot read " + path;
        return nullptr;
    }
    return parsePlist(data, error);
}

// A missing file, a malformed one and one with another root all give a new empty dictionary. Use
// plistWithContentsOfFile to tell them apart.
Dictionary* dictionaryWithContentsOfFile(const std::string& path) {
    if (auto* dictionary = dynamic_cast<Dictionary*>(plistWithContentsOfFile(path))) return dictionary;
    return Dictionary::create();
}

Array* arrayWithContentsOfFile(const std::string& path) {
    if (auto* array = dynamic_cast<Array*>(plistWithContentsOfFile(path))) return array;
    return Array::create();
}

bool writePlistToFile(const Ref* root, const std::string& path) {
    std::string xml = writePlist(root);
    // Empty text means the writer refused the data, and then the file is not touched.
    return !xml.empty() && writeFileAtomically(path, xml);
}

} // namespace engine
