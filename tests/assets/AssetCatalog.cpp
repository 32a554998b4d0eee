/*
 * Reads a line-based text file of asset names into a catalog. The first word of a line selects its
 * kind and the remaining words fill the matching list or record. Parsing does not stop at a bad
 * line: the problem goes into the catalog's errors and reading continues, so one run reports them
 * all. A rejected line may still leave entries behind, so the error list tells whether the catalog
 * is complete.
 */
#include "AssetCatalog.h"

#include <fstream>
#include <sstream>

namespace assettest {

namespace {

// Empty parts are dropped, so "a,,b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Reads a screen name and then language=list fields. "screen menu en=a,b cn=c" stores two names
// for en and one for cn, and jp takes over the en list. A field without an equals sign, or a
// missing en or cn, rejects the line.
bool readScreen(Catalog& catalog, std::istringstream& words) {
    std::string name, field;
    if (!(words >> name)) return false;
    auto& languages = catalog.screens[name];
    while (words >> field) {
        const auto equals = field.find('=');
        if (equals == std::string::npos) return false;
        languages[field.substr(0, equals)] = split(field.substr(equals + 1), ',');
    }
    if (!languages.count("en") || !languages.count("cn")) return false;
    if (!languages.count("jp")) languages["jp"] = languages["en"];
    return true;
}

} // namespace

Catalog loadCatalog(const std::string& path) {
    Catalog catalog;
    std::ifstream in(path);
    // Reading then fails at once, so the result is an empty catalog with this single error.
    if (!in) catalog.errors.push_back("cannot open " + path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before comments and blank lines are skipped, so the errors give the real line
        // number in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, name;
        words >> kind;
        bool ok = true;
        if (kind == "screen") {
            ok = readScreen(catalog, words);
        } else if (kind == "frame") {
            std::string screen;
            // The first word is the screen, and each later word becomes a frame of it; the screen
            // alone is accepted and adds none.
            ok = static_cast<bool>(words >> screen);
            while (words >> name) catalog.frames.push_back({screen, name});
        } else if (kind == "batch") {
            while (words >> name) catalog.batchFrames.push_back(name);
        } else if (kind == "sheet") {
            while (words >> name) catalog.sheets.push_back(name);
        } else if (kind == "picture") {
            PictureSpec spec;
            ok = static_cast<bool>(words >> spec.name);
            // The size is read after ok is settled, so a picture line with only a name is still
            // valid.
            words >> spec.width >> spec.height;
            catalog.pictures.push_back(spec);
        } else if (kind == "charmap") {
            CharMapSpec spec;
            ok = static_cast<bool>(words >> spec.name >> spec.cellWidth >> spec.cellHeight);
            catalog.charMaps.push_back(spec);
        } else if (kind == "strip") {
            StripSpec spec;
            ok = static_cast<bool>(words >> spec.name >> spec.frames);
            catalog.strips.push_back(spec);
        } else if (kind == "particle") {
            ParticleSpec spec;
            ok = static_cast<bool>(words >> spec.name >> spec.texture);
            catalog.particles.push_back(spec);
        } else if (kind == "sound") {
            while (words >> name) catalog.sounds.push_back(name);
        } else if (kind == "music") {
            // There is one music entry, so a later line overwrites an earlier one.
            ok = static_cast<bool>(words >> catalog.music >> catalog.musicSeconds);
        } else {
            // An unknown kind counts as an error, so a misspelt keyword is reported rather than
            // ignored.
            ok = false;
        }
        if (!ok) catalog.errors.push_back(path + ":" + std::to_string(number) + ": " + line);
    }
    return catalog;
}

} // namespace assettest

namespace assettest {

const Catalog& gameCatalog() {
    // The file is parsed on the first call only; later calls return the same catalog, including
    // its errors.
    static const Catalog catalog = loadCatalog(ASSET_NAMES_FILE);
    return catalog;
}

std::string generatedRoot() { return BUBBLE_GENERATED_RESOURCES; }

} // namespace assettest
