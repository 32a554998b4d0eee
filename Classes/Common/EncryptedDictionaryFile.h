#pragma once
// One save file: a property-list dictionary whose keys and text values are each encrypted
// (CommonFunction::encryptDictionary). Shared by the player profile and the board snapshots.
#include <string>

#include "BuildSettings.h"
#include "engine/RefPtr.h"
#include "engine/Values.h"

class EncryptedDictionaryFile {
public:
    // The plain dictionary of the file at `path` (absolute); empty when the file is missing or
    // is not a property-list dictionary.
    static engine::RefPtr<engine::Dictionary> load(const std::string& path,
                                                   const std::string& key = settings::kSaveFileKey);
    // Encrypts `plain` and replaces the file at `path` crash-safely (temporary file in the same
    // directory, flushed, renamed). On failure the old file stays, a line is logged, false.
    static bool save(const engine::Dictionary* plain, const std::string& path,
                     const std::string& key = settings::kSaveFileKey);
    // The file's bytes for `plain` (what save writes); "" when it cannot be written (logged).
    static std::string encode(const engine::Dictionary* plain, const std::string& key = settings::kSaveFileKey);
};
