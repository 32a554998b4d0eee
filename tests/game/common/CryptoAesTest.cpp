// The string cipher against real peers: the openssl command for AES-CBC and Python's base64.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "Common/CryptoAes.h"
#include "PeerTools.h"

namespace {

// Compares the string cipher with independent tools, so that an error shared by its encoder and
// decoder still shows. Encoding pads the text with zero bytes to whole 16-byte blocks, encrypts it
// with AES-CBC and writes base64 in lines; decoding reverses this and returns at most 1008 bytes.
// The helpers below build sample texts and the expected encoded form from openssl and Python.
// Later tests take the base64 and block layers separately, then feed in damaged input.
const std::string kKey = settings::kSaveFileKey;

// Printable, non-zero bytes, with a few high bytes so nothing assumes ASCII.
std::string textOfLength(std::size_t length) {
    std::string text;
    // Every 37th character from index 5 on is a byte from 0xC3 to 0xC9. Zero must not occur,
    // because decoded text ends at the first zero byte.
    for (std::size_t i = 0; i < length; ++i)
        text += i % 37 == 5 ? static_cast<char>(0xC3 + i % 7) : static_cast<char>('A' + i % 26);
    return text;
}

std::string zeroPadded(const std::string& text) {
    // Adds 1 to 16 bytes, never none: length 15 gets 1, while 0 and 16 get a full block of 16.
    return text + std::string(16 - text.size() % 16, '\0');
}

// What the save format must hold for a text: openssl over the zero-padded bytes, then base64.
std::string peerEnc(const std::string& text) {
    // The key doubles as the initialisation vector. The final false selects encryption; true
    // decrypts.
    return peer::pythonBase64Lines(peer::opensslCbc(zeroPadded(text), kKey, kKey, false));
}

// The parameter is the text length in bytes.
class CipherEdgeTexts : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CipherEdgeTexts, EncryptsLikeOpensslAndComesBackWhole) {
    std::string text = textOfLength(GetParam());
    std::string encoded = CryptoAes::encodeAES(text, kKey);
    EXPECT_EQ(encoded, peerEnc(text));
    // Decoding keeps 1023 cipher bytes, of which 63 whole blocks, 63 * 16 = 1008, are decrypted. A
    // text of 1008 loses just its block of padding; a longer one loses its end.
    std::string expected = text.size() <= 1008 ? text : text.substr(0, 1008);
    EXPECT_EQ(CryptoAes::decodeAES(encoded, kKey), expected);
    // Holds for the cut lengths too: a text over 1008 bytes counts as intact although it does not
    // come back whole.
    EXPECT_TRUE(CryptoAes::isIntactAES(encoded, kKey));
}

// 0 and 16: a whole zero block is added; 416 and 848 give 432 and 864 cipher bytes, whose
// base64 ends in two line feeds; 1008 is the longest text that survives, 1100 is cut.
INSTANTIATE_TEST_SUITE_P(Lengths, CipherEdgeTexts,
                         ::testing::Values(0, 1, 15, 16, 17, 53, 54, 416, 431, 848, 1007, 1008, 1009, 1100));

TEST(CryptoAes, LineLayoutOfTheEdgeLengths) {
    std::string empty = CryptoAes::encodeAES("", kKey);
    // One 16-byte block is 24 base64 characters plus the line feed. Sixteen characters of text
    // become two blocks, hence 44 + 1 below.
    EXPECT_EQ(empty.size(), 25u);
    EXPECT_EQ(peer::opensslCbc(std::string(16, '\0'), kKey, kKey, false),
              peer::pythonBase64Decode(empty));

    std::string sixteen = CryptoAes::encodeAES(textOfLength(16), kKey);
    EXPECT_EQ(sixteen.size(), 45u);
    EXPECT_EQ(sixteen.back(), '\n');
    EXPECT_EQ(sixteen.find('\n'), 44u);

    for (std::size_t length : {416u, 848u}) {
        std::string encoded = CryptoAes::encodeAES(textOfLength(length), kKey);
        ASSERT_GE(encoded.size(), 2u);
        // 416 bytes pad to 432 and 848 to 864, which give 576 and 1152 characters. These end
        // exactly at the end of a line, so that line's own feed is followed by the closing one.
        EXPECT_EQ(encoded.substr(encoded.size() - 2), "\n\n") << length;
    }
    // With no random part, equal texts give equal results under the same key.
    EXPECT_EQ(CryptoAes::encodeAES("date", kKey), CryptoAes::encodeAES("date", kKey));
}

TEST(CryptoAes, PeerTextsDecryptWithLineFeedsRemovedOrAdded) {
    std::string text = textOfLength(200);
    std::string stored = peerEnc(text);
    std::string flat, spaced;
    for (char c : stored) {
        if (c != '\n') flat += c;
        spaced += c;
        // Breaks the text at places unrelated to its own line length, so decoding cannot depend on
        // the line layout.
        if (spaced.size() % 9 == 0) spaced += " \n\r\t";
    }
    EXPECT_EQ(CryptoAes::decodeAES(stored, kKey), text);
    EXPECT_EQ(CryptoAes::decodeAES(flat, kKey), text);
    EXPECT_EQ(CryptoAes::decodeAES(spaced + "\n\n", kKey), text);
}

// Whatever lies between the alphabet's characters (padding in the middle, control characters,
// bytes above 127, which an unsigned char sees as large positive values) is skipped.
TEST(CryptoAes, Base64SkipsEveryCharacterOutsideTheAlphabet) {
    const std::string bytes = textOfLength(100);
    const std::string clean = peer::pythonBase64Lines(bytes);
    const std::string noise[] = {"=", "==\n", "\r\n", " \t", std::string("\x80\xFF", 2), std::string("\0", 1),
                                 "-_.,;!", std::string("\xC3\xA9", 2)};
    for (const std::string& extra : noise) {
        std::string dirty;
        for (std::size_t i = 0; i < clean.size(); ++i) {
            dirty += clean[i];
            // Base64 works in groups of four, and a step of five puts the noise at every position
            // within a group.
            if (i % 5 == 2) dirty += extra;
        }
        std::vector<unsigned char> out(200, 0);
        const int count = CryptoAes::decodeBase64(extra + dirty, out.data(), 200);
        ASSERT_EQ(count, 100) << testing::PrintToString(extra);
        EXPECT_EQ(std::string(out.begin(), out.begin() + count), bytes) << testing::PrintToString(extra);
    }
}

TEST(CryptoAes, BlockCipherMatchesOpensslForEveryKeyLength) {
    const std::string iv = "0123456789abcdef";
    // The encoder does the padding itself: it is told 40 bytes and writes 48, so the output buffer
    // must have room for the padded size.
    std::string input = textOfLength(40); // padded to 48 bytes
    for (std::size_t keyLength : {16u, 24u, 32u}) {
        std::string key = textOfLength(keyLength);
        std::vector<unsigned char> cipher(48);
        ASSERT_TRUE(CryptoAes::encodeAESWithCBCS(reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                                                 cipher.data(), reinterpret_cast<const unsigned char*>(key.data()),
                                                 static_cast<int>(keyLength),
                                                 reinterpret_cast<const unsigned char*>(iv.data())));
        std::string cipherText(cipher.begin(), cipher.end());
        EXPECT_EQ(cipherText, peer::opensslCbc(zeroPadded(input), key, iv, false)) << keyLength;

        // Decrypting 47 bytes takes the two whole blocks only.
        std::vector<unsigned char> plain(32);
        ASSERT_TRUE(CryptoAes::decodeAESWithCBCS(cipher.data(), 47, plain.data(),
                                                 reinterpret_cast<const unsigned char*>(key.data()),
                                                 static_cast<int>(keyLength),
                                                 reinterpret_cast<const unsigned char*>(iv.data())));
        EXPECT_EQ(std::string(plain.begin(), plain.end()), input.substr(0, 32));
    }
}

TEST(CryptoAes, RejectsKeysOfTheWrongLength) {
    // The output has 32 bytes because a full 16-byte input would gain a whole block of padding.
    unsigned char in[16] = {}, out[32] = {};
    const unsigned char key[32] = {};
    EXPECT_FALSE(CryptoAes::encodeAESWithCBCS(in, 16, out, key, 15, key));
    EXPECT_FALSE(CryptoAes::decodeAESWithCBCS(in, 16, out, key, 0, key));
    // The string functions report a bad key as an empty text, which on decoding looks the same as
    // an encrypted empty text.
    EXPECT_EQ(CryptoAes::encodeAES("coins", "short"), "");
    EXPECT_EQ(CryptoAes::decodeAES(CryptoAes::encodeAES("coins", kKey), kKey + "x"), "");
    EXPECT_EQ(CryptoAes::decodeAES(CryptoAes::encodeAES("coins", kKey), kKey), "coins");
}

TEST(CryptoAes, Base64DecodingKeepsAtMostCapacityLessOneBytes) {
    std::string bytes = textOfLength(3000);
    std::string text = peer::pythonBase64Lines(bytes);
    EXPECT_EQ(peer::pythonBase64Decode(text), bytes);
    for (int capacity : {1, 2, 5, 1024, 2999, 3001, 5000}) {
        // Filled with 0xEE so that the zeros expected behind the decoded bytes must have been
        // written by the decoder.
        std::vector<unsigned char> out(static_cast<std::size_t>(capacity), 0xEE);
        int count = CryptoAes::decodeBase64(text, out.data(), capacity);
        // One byte of the buffer is always held back: capacity 1 yields nothing, 2999 yields 2998,
        // and 3001 is the smallest that takes all 3000.
        int expected = std::min(capacity - 1, 3000);
        ASSERT_EQ(count, expected) << capacity;
        EXPECT_EQ(std::string(out.begin(), out.begin() + count), bytes.substr(0, static_cast<std::size_t>(count)));
        for (std::size_t i = static_cast<std::size_t>(count); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
    }
    unsigned char untouched = 0xEE;
    // With capacity 0 there is no room even for a zero, so the buffer must not be written at all.
    EXPECT_EQ(CryptoAes::decodeBase64(text, &untouched, 0), 0);
    EXPECT_EQ(untouched, 0xEE);
    EXPECT_EQ(CryptoAes::encodeBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), text);
}

TEST(CryptoAes, IntactCheckRejectsOtherKeysAndDamage) {
    std::string encoded = peerEnc("2026-12-22");
    EXPECT_TRUE(CryptoAes::isIntactAES(encoded, kKey));
    EXPECT_FALSE(CryptoAes::isIntactAES(encoded, "AnotherKey123456"));
    std::string flipped = encoded;
    // Picks a letter that differs from the present one. The change reaches the first cipher block,
    // the only one this ten-character date has.
    flipped[3] = flipped[3] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(CryptoAes::isIntactAES(flipped, kKey));
    // 20 characters decode to 15 bytes, one short of a block.
    EXPECT_FALSE(CryptoAes::isIntactAES(encoded.substr(0, 20), kKey));
    EXPECT_FALSE(CryptoAes::isIntactAES("", kKey));
    EXPECT_FALSE(CryptoAes::isIntactAES("not base64 at all!", kKey));
    EXPECT_FALSE(CryptoAes::isIntactAES(encoded, "short"));
}

// Damaged or hostile texts: never past a buffer (the sanitizer build watches), never a zero
// byte inside the result, never more than 63 blocks.
TEST(CryptoAes, HostileTextsDecryptToBoundedText) {
    // The run of 1365 letters holds 1023 bytes with six bits left over, right at the decoding
    // limit.
    std::vector<std::string> texts = {"", "=", "====", "A", "AB", "ABC", "\n\n\n", std::string(5, '\0'),
                                      std::string(17, '/'), std::string(1 << 20, 'Q'),
                                      std::string(1365, 'A') + "====", std::string("\xff\x80\x01", 3)};
    // A fixed seed makes the garbage the same on each run, so a failure can be repeated.
    srand48(7);
    for (std::size_t length : {3u, 21u, 22u, 23u, 1366u, 1367u, 4099u, 70001u}) {
        std::string garbage;
        for (std::size_t i = 0; i < length; ++i) garbage += static_cast<char>(lrand48() % 256);
        texts.push_back(garbage);
    }
    for (const std::string& text : texts) {
        std::string plain = CryptoAes::decodeAES(text, kKey);
        EXPECT_LE(plain.size(), 1008u);
        EXPECT_EQ(plain.find('\0'), std::string::npos);
    }
    // A run of 'A's decodes to zero bytes: 1023 kept, 63 blocks decrypted, the chain as openssl's.
    std::string zeros(1023, '\0');
    std::string expected = peer::opensslCbc(zeros.substr(0, 1008), kKey, kKey, true);
    // If the decrypted text holds no zero, find returns npos and substr keeps it whole.
    EXPECT_EQ(CryptoAes::decodeAES(std::string(1 << 20, 'A'), kKey), expected.substr(0, expected.find('\0')));
}

} // namespace
