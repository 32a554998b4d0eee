// Encrypted texts and dictionary files: any text decrypts to at most 1008 bytes without a zero
// byte, which encrypt and decrypt back unchanged; any file decrypts to a dictionary of texts
// that encrypts and decrypts back to the same entries.
#include "BuildSettings.h"
#include "Common/CommonFunction.h"
#include "Common/CryptoAes.h"
#include "FuzzTarget.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"

namespace {

const std::string kKey = settings::kSaveFileKey;

bool sameEntries(const engine::Dictionary& a, const engine::Dictionary& b) {
    if (a.count() != b.count()) return false;
    for (std::size_t i = 0; i < a.entries().size(); ++i) {
        const auto& [key, value] = a.entries()[i];
        const auto& [otherKey, otherValue] = b.entries()[i];
        const auto* text = dynamic_cast<const engine::String*>(value.get());
        const auto* otherText = dynamic_cast<const engine::String*>(otherValue.get());
        if (key != otherKey || !text || !otherText || text->text() != otherText->text()) return false;
    }
    return true;
}

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::text(data, size);
    const std::string plain = CryptoAes::decodeAES(bytes, kKey);
    FUZZ_EXPECT(plain.size() <= 1008);
    FUZZ_EXPECT(plain.find('\0') == std::string::npos);
    FUZZ_EXPECT(CryptoAes::decodeAES(CryptoAes::encodeAES(plain, kKey), kKey) == plain);

    engine::AutoreleasePool pool;
    engine::RefPtr<engine::Dictionary> opened =
        CommonFunction::decryptDictionary(engine::parsePlistDictionary(bytes), kKey);
    FUZZ_EXPECT(opened);
    for (const auto& entry : opened->entries()) FUZZ_EXPECT(dynamic_cast<const engine::String*>(entry.second.get()));
    engine::RefPtr<engine::Dictionary> again =
        CommonFunction::decryptDictionary(CommonFunction::encryptDictionary(opened.get(), kKey).get(), kKey);
    FUZZ_EXPECT(again && sameEntries(*opened, *again));
}

} // namespace

BUBBLE_FUZZ_TARGET(save_file, setUp, run)
