/*
 * Puts dictionary encryption between callers and property-list files. load reads and then
 * decrypts; encode and save encrypt first and differ only in whether the list goes to a string or
 * a file. A file must be loaded with the key it was saved with.
 */
#include "Common/EncryptedDictionaryFile.h"

#include "Common/CommonFunction.h"
#include "engine/Plist.h"

engine::RefPtr<engine::Dictionary> EncryptedDictionaryFile::load(const std::string& path,
                                                                 const std::string& key) {
    return CommonFunction::decryptDictionary(engine::dictionaryWithContentsOfFile(path), key);
}

std::string EncryptedDictionaryFile::encode(const engine::Dictionary* plain, const std::string& key) {
    engine::RefPtr<engine::Dictionary> stored = CommonFunction::encryptDictionary(plain, key);
    return engine::writePlist(stored.get());
}

bool EncryptedDictionaryFile::save(const engine::Dictionary* plain, const std::string& path,
                                   const std::string& key) {
    engine::RefPtr<engine::Dictionary> stored = CommonFunction::encryptDictionary(plain, key);
    return engine::writePlistToFile(stored.get(), path);
}
