/*
 * Converts save dictionaries in both directions with one loop, convertEntries, which gets the
 * cipher as a function pointer; the two public methods differ only in the cipher they pass.
 */
#include "Common/CommonFunction.h"

#include "Common/CryptoAes.h"

namespace {

using TextCipher = std::string (*)(const std::string&, const std::string&);

// Runs every key and every text value of `source` through `cipher`, keeping the order.
engine::RefPtr<engine::Dictionary> convertEntries(const engine::Dictionary* source,
                                                  const std::string& key, TextCipher cipher) {
    engine::RefPtr<engine::Dictionary> result(engine::Dictionary::create());
    if (!source) return result;
    for (const auto& entry : source->entries()) {
        const auto* value = dynamic_cast<const engine::String*>(entry.second.get());
        if (!value) continue;
        // Name and value are ciphered separately, each from a fresh chain, so under one key the
        // same name gives the same stored name every time. A key that is not 16 bytes long turns
        // both into "".
        result->setObject(engine::String::create(cipher(value->text(), key)), cipher(entry.first, key));
    }
    return result;
}

} // namespace

engine::RefPtr<engine::Dictionary> CommonFunction::encryptDictionary(const engine::Dictionary* plain,
                                                                     const std::string& key) {
    return convertEntries(plain, key, &CryptoAes::encodeAES);
}

engine::RefPtr<engine::Dictionary> CommonFunction::decryptDictionary(const engine::Dictionary* stored,
                                                                     const std::string& key) {
    return convertEntries(stored, key, &CryptoAes::decodeAES);
}
