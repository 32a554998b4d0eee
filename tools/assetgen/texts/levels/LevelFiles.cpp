// "levels": the 400 stage level files "stage/levelstage<world>_<level>.plist". Each is a
// dictionary of text values: "Rows" (the index of the last row) and "Row0" … "Row<Rows>".
#include <cstdio>
#include <string>

#include "Generator.h"
#include "core/Files.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"
#include "engine/Values.h"
#include "texts/levels/LevelDesign.h"

namespace assetgen {
namespace {

std::string levelPlist(const LevelLayout& layout) {
    engine::AutoreleasePool pool;
    auto* root = engine::Dictionary::create();
    root->setObject(engine::String::create(std::to_string(layout.rows() - 1)), "Rows");
    for (int r = 0; r < layout.rows(); ++r)
        root->setObject(engine::String::create(layout.rowText(r)), "Row" + std::to_string(r));
    return engine::writePlist(root);
}

bool generateLevels(const std::string& outRoot) {
    for (const DesignedLevel& level : designAllLevels()) {
        const std::string xml = levelPlist(level.layout);
        const std::string name = levelFileName(level.plan.world, level.plan.number);
        if (xml.empty()) {
            std::fprintf(stderr, "assetgen: cannot write %s as a property list\n", name.c_str());
            return false;
        }
        if (!writeFile(resourcePath(outRoot, "stage", name), xml)) return false;
    }
    return true;
}

} // namespace

ASSETGEN_GENERATOR("levels", generateLevels);

} // namespace assetgen
