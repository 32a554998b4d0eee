#pragma once
// What keeps a save from being lost when a file of it cannot be read: every commit also writes
// a backup of each file ("<file>.bak", the same bytes), and a file that is there but cannot be
// read is moved aside ("<file>.unreadable-<seconds>") before its backup is read instead, so no
// later save overwrites it.
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

namespace SaveFileFallback {

constexpr const char* kBackupSuffix = ".bak";

// Adds the backup of each file to a commit's files.
void addBackups(std::vector<engine::FileReplacement>& files);

// What the owner reads out of a file's stored dictionary: its plain form, or null when the
// owner cannot use it (a file written with another key decrypts to meaningless keys).
using Decode = std::function<engine::RefPtr<engine::Dictionary>(engine::Dictionary& stored)>;
// Decode for files whose keys and values are all encrypted: the decrypted dictionary when
// `readable` accepts it.
Decode decrypted(std::function<bool(const engine::Dictionary& plain)> readable,
                 const std::string& key = settings::kSaveFileKey);

// What `decode` makes of the save file at `path`; null when it is missing. A file that does not
// parse as a property-list dictionary, or that `decode` refuses, is moved aside with a log line
// and its backup is read in its place (null when the backup is missing or no better).
engine::RefPtr<engine::Dictionary> load(const std::string& path, const Decode& decode);

} // namespace SaveFileFallback
