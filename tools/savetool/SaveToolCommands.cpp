/*
 * Carries out the four commands of a save-file tool: two turn a whole encrypted dictionary file
 * into a plain property list and back, two do the same for a single text. Each checks the key
 * length before any other work, then its input, and produces its result last, so a refused input
 * leaves nothing on the output stream. Results go to `out` or the target file, messages to `err`,
 * and the return value is 0 on success and 1 on failure.
 */
#include "SaveToolCommands.h"

#include "Common/CommonFunction.h"
#include "Common/CryptoAes.h"
#include "Common/EncryptedDictionaryFile.h"
#include "engine/Plist.h"

namespace savetool {
namespace {

// Longest text that comes back whole from the save format.
constexpr std::size_t kLongestText = 1008;

// The dictionary at `path` whose values are all text, or null with the reason in `err`.
engine::Dictionary* readTextDictionary(const std::string& path, std::ostream& err) {
    std::string reason;
    engine::Ref* root = engine::plistWithContentsOfFile(path, &reason);
    if (!root) {
        err << "savetool: " << path << ": " << (reason.empty() ? "not a property list" : reason) << "\n";
        return nullptr;
    }
    auto* dictionary = dynamic_cast<engine::Dictionary*>(root);
    if (!dictionary) {
        err << "savetool: " << path << ": the property list does not hold a dictionary\n";
        return nullptr;
    }
    // Callers rely on this check: they static_cast each value to String without testing it again.
    // A null value fails the dynamic_cast too and is refused.
    for (const auto& entry : dictionary->entries()) {
        if (!dynamic_cast<const engine::String*>(entry.second.get())) {
            err << "savetool: " << path << ": the value of \"" << entry.first << "\" is not text\n";
            return nullptr;
        }
    }
    return dictionary;
}

// size() counts bytes, so a UTF-8 letter that takes two bytes uses up two of the key's places.
bool checkKey(const std::string& key, std::ostream& err) {
    if (key.size() == CryptoAes::kKeyLength) return true;
    err << "savetool: the key must be exactly " << CryptoAes::kKeyLength << " characters\n";
    return false;
}

} // namespace

int dump(const std::string& path, const std::string& key, std::ostream& out, std::ostream& err) {
    if (!checkKey(key, err)) return 1;
    engine::Dictionary* stored = readTextDictionary(path, err);
    if (!stored) return 1;
    std::size_t index = 0;
    for (const auto& entry : stored->entries()) {
        // Counts from 1 and stands in for the name in the message, since the stored name is itself
        // encrypted.
        ++index;
        const auto* value = static_cast<const engine::String*>(entry.second.get());
        if (!CryptoAes::isIntactAES(entry.first, key) || !CryptoAes::isIntactAES(value->text(), key)) {
            err << "savetool: " << path << ": entry " << index
                << " does not decrypt cleanly (damaged file, or written with another key)\n";
            return 1;
        }
    }
    // Reached only once every name and value has passed the check above, so one bad entry stops
    // the whole dump.
    std::string xml = engine::writePlist(CommonFunction::decryptDictionary(stored, key).get());
    if (xml.empty()) {
        err << "savetool: " << path << ": the decrypted entries are not text a property list can hold\n";
        return 1;
    }
    out << xml;
    return 0;
}

int write(const std::string& plainPath, const std::string& target, const std::string& key, std::ostream& err) {
    if (!checkKey(key, err)) return 1;
    engine::Dictionary* plain = readTextDictionary(plainPath, err);
    if (!plain) return 1;
    for (const auto& entry : plain->entries()) {
        const auto* value = static_cast<const engine::String*>(entry.second.get());
        // Name and value are measured separately: 1008 bytes each pass, 1009 in either one stops
        // the command before the target is written.
        if (entry.first.size() > kLongestText || value->length() > kLongestText) {
            err << "savetool: " << plainPath << ": the entry \"" << entry.first.substr(0, 40)
                << "\" is longer than the " << kLongestText << " bytes a save file keeps\n";
            return 1;
        }
    }
    if (!EncryptedDictionaryFile::save(plain, target, key)) {
        err << "savetool: cannot write " << target << "\n";
        return 1;
    }
    return 0;
}

int encryptText(const std::string& text, const std::string& key, std::ostream& out, std::ostream& err) {
    if (!checkKey(key, err)) return 1;
    // Unlike `write`, an overlong text only earns a note here; it is still encrypted and the
    // result is still 0.
    if (text.size() > kLongestText)
        err << "savetool: note: only the first " << kLongestText << " bytes of this text decrypt again\n";
    out << CryptoAes::encodeAES(text, key);
    return 0;
}

int decryptText(const std::string& text, const std::string& key, std::ostream& out, std::ostream& err) {
    if (!checkKey(key, err)) return 1;
    if (!CryptoAes::isIntactAES(text, key)) {
        err << "savetool: the text does not decrypt cleanly (damaged, or made with another key)\n";
        return 1;
    }
    out << CryptoAes::decodeAES(text, key) << "\n";
    return 0;
}

} // namespace savetool
