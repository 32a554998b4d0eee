/*
 * Reads a save file, falling back to its backup when the main copy is unusable. load passes the
 * path through readIfUsable, which parses it and lets the owner's Decode accept or refuse the
 * contents; on refusal moveAside renames the file and the same check runs on the backup.
 * addBackups is the writing side, giving load something to fall back on.
 */
#include "Common/SaveFileFallback.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Common/CommonFunction.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace SaveFileFallback {
namespace {

engine::RefPtr<engine::Dictionary> readIfUsable(const std::string& path, const Decode& decode) {
    engine::RefPtr<engine::Ref> root(engine::plistWithContentsOfFile(path));
    auto* stored = dynamic_cast<engine::Dictionary*>(root.get());
    return stored ? decode(*stored) : nullptr;
}

// Renames the file to a name no save uses; false (logged) when it cannot be moved.
bool moveAside(const std::string& path) {
    const std::string base = path + ".unreadable-" + std::to_string(static_cast<long long>(engine::Clock::now()));
    std::string aside = base;
    // A second failure within the same second finds the name taken and gets "-2", then "-3", so an
    // earlier kept file is not overwritten.
    for (int n = 2; engine::FileUtils::getInstance().isFileExist(aside); ++n) aside = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        engine::log("the save file %s cannot be read, nor moved aside (%s)", path.c_str(), std::strerror(errno));
        return false;
    }
    engine::log("the save file %s cannot be read; it is kept as %s", path.c_str(), aside.c_str());
    return true;
}

} // namespace

void addBackups(std::vector<engine::FileReplacement>& files) {
    // The count is taken before the loop because push_back grows the list; testing files.size()
    // instead would make backups of backups without end.
    const std::size_t count = files.size();
    for (std::size_t i = 0; i < count; ++i) files.push_back({files[i].path + kBackupSuffix, files[i].bytes});
}

Decode decrypted(std::function<bool(const engine::Dictionary& plain)> readable, const std::string& key) {
    return [readable = std::move(readable), key](engine::Dictionary& stored) -> engine::RefPtr<engine::Dictionary> {
        engine::RefPtr<engine::Dictionary> plain = CommonFunction::decryptDictionary(&stored, key);
        return readable(*plain) ? plain : nullptr;
    };
}

engine::RefPtr<engine::Dictionary> load(const std::string& path, const Decode& decode) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(path)) return nullptr;
    if (engine::RefPtr<engine::Dictionary> plain = readIfUsable(path, decode)) return plain;
    moveAside(path);
    // The rename bypassed FileUtils, so its cached entries are dropped before it is asked about
    // the backup.
    files.purgeCachedEntries();
    const std::string backup = path + kBackupSuffix;
    // An unusable backup stays where it is; only the main file is moved aside.
    engine::RefPtr<engine::Dictionary> plain = files.isFileExist(backup) ? readIfUsable(backup, decode) : nullptr;
    if (plain) engine::log("the save file %s is read from its backup %s", path.c_str(), backup.c_str());
    return plain;
}

} // namespace SaveFileFallback
