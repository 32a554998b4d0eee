// The texture archive: round trips, rejection of damaged or forged files, and a cross-check
// with an independent Python reader and writer (zlib from Python, XXTEA written separately).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/Log.h"
#include "engine/TextureArchive.h"
#include "FileText.h"

namespace {

// Packs byte strings and pictures into archives, unpacks them again, and alters archives to check
// that the decoder refuses them. Two layouts are covered: version 1 carries the bytes of a file,
// version 2 carries RGBA rows with width and height in the header. Seeded generators supply
// repeatable input, putWord overwrites header fields, and LogCapture shows which refusal was
// logged. The last group exchanges files with a Python script in both directions, so a mistake
// shared by our encoder and decoder still shows. The installed key is process-wide, so tests that
// rely on it set it first.
constexpr uint32_t kKey[4] = {0x3a5c9e17, 0xb46d2f08, 0x71e3a9c5, 0x0d84f6b2};
// Differs from kKey only in the lowest bit of the last word, so a refusal shows that even the
// smallest key change matters.
constexpr uint32_t kOtherKey[4] = {0x3a5c9e17, 0xb46d2f08, 0x71e3a9c5, 0x0d84f6b3};

// The standard fixes the mt19937 sequence, so the same size and seed give the same bytes on any
// platform. Deflate can hardly shrink them, which exercises streams about as long as their input.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Compressible, picture-like bytes.
std::string patternBytes(std::size_t n) {
    std::string s(n, '\0');
    // A value is held for 7 bytes and runs from 0 to 60, so the pattern repeats after 427 bytes;
    // byte 20 is 20 / 7 = 2.
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i / 7) % 61);
    return s;
}

// Writes the word low byte first, the header's byte order: 1999 (0x7CF) becomes CF 07 00 00. The
// four bytes must already exist in the string, as nothing is appended or checked.
void putWord(std::string& s, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

using bubble_test::readFile;

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // peer process opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Collects log lines for as long as it lives. The sink holds this object's address, so it must
// stay where it was built, and the destructor clears the sink rather than restoring an earlier
// one, so captures should not be nested.
class LogCapture {
public:
    LogCapture() { engine::setLogSink([this](const std::string& line) { lines += line + "\n"; }); }
    ~LogCapture() { engine::setLogSink(nullptr); }
    std::string lines;
};

TEST(TextureArchive, RoundTripsEverySize) {
    // The sizes sit on and around multiples of four because the cipher works on 32-bit words; 0
    // covers an empty input and 200000 a long one.
    for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 31u, 1000u, 200000u}) {
        for (const std::string& plain : {randomBytes(n, static_cast<unsigned>(n)), patternBytes(n)}) {
            const std::string archive = engine::encodeTextureArchive(plain, kKey);
            // XXTEA needs at least two words, so even an empty input gives 20 + 8 = 28 bytes.
            ASSERT_GE(archive.size(), 28u);
            // The explicit length 8 is needed because the literal contains zero bytes, which would
            // otherwise end the string early.
            EXPECT_EQ(archive.compare(0, 8, std::string("BTXA\1\0\0\0", 8)), 0);
            EXPECT_EQ((archive.size() - 20) % 4, 0u);
            // Starting from old content shows that decoding replaces the output instead of
            // appending to it; for n = 0 it must end up empty.
            std::string out = "previous";
            ASSERT_TRUE(engine::decodeTextureArchive(archive, kKey, out)) << n;
            EXPECT_EQ(out, plain);
        }
    }
}

TEST(TextureArchive, InstalledKeyIsUsed) {
    const std::string archive = engine::encodeTextureArchive(patternBytes(500), kKey);
    std::string out;
    engine::setTextureArchiveKey(kKey);
    EXPECT_TRUE(engine::hasTextureArchiveKey());
    // Without a key argument the decoder uses the installed one. Replacing that key below makes
    // the same archive fail, so the key is looked up at the time of the call.
    EXPECT_TRUE(engine::decodeTextureArchive(archive, out));
    EXPECT_EQ(out, patternBytes(500));
    engine::setTextureArchiveKey(kOtherKey);
    EXPECT_FALSE(engine::decodeTextureArchive(archive, out));
}

TEST(TextureArchive, WrongKeyFailsWithLogAndKeepsOutput) {
    const std::string archive = engine::encodeTextureArchive(patternBytes(4000), kKey);
    LogCapture log;
    std::string out = "untouched";
    EXPECT_FALSE(engine::decodeTextureArchive(archive, kOtherKey, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_NE(log.lines.find("wrong key"), std::string::npos) << log.lines;
}

TEST(TextureArchive, TruncatedOrExtendedFilesFail) {
    const std::string archive = engine::encodeTextureArchive(randomBytes(300, 7), kKey);
    LogCapture log;
    std::string out;
    // Tries all proper prefixes, from the empty file to one byte short, so cuts inside the header
    // and inside the data are both covered.
    for (std::size_t keep = 0; keep < archive.size(); ++keep)
        EXPECT_FALSE(engine::decodeTextureArchive(archive.substr(0, keep), kKey, out)) << keep;
    // Four extra bytes keep the size a multiple of four, so this must be caught by comparing
    // lengths; the single byte below also breaks the word alignment.
    EXPECT_FALSE(engine::decodeTextureArchive(archive + std::string(4, '\0'), kKey, out));
    EXPECT_FALSE(engine::decodeTextureArchive(archive + "x", kKey, out));
}

TEST(TextureArchive, EveryFlippedByteIsDetected) {
    const std::string archive = engine::encodeTextureArchive(patternBytes(600), kKey);
    LogCapture log;
    std::string out;
    for (std::size_t at = 0; at < archive.size(); ++at) {
        // Lowest bit, highest bit and all bits, applied to header and data bytes alike.
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = archive;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            EXPECT_FALSE(engine::decodeTextureArchive(damaged, kKey, out)) << "byte " << at;
        }
    }
}

TEST(TextureArchive, ImpossibleHeadersAreRejectedBeforeUse) {
    const std::string good = engine::encodeTextureArchive(patternBytes(2000), kKey);
    // The deflated length is at byte 12. Two of its four bytes are enough, since 2000 patterned
    // bytes deflate to far less than 65536.
    const uint32_t deflated = static_cast<uint32_t>(static_cast<uint8_t>(good[12]) | static_cast<uint8_t>(good[13]) << 8);
    struct Case { const char* what; std::size_t at; uint32_t value; };
    // Deflate cannot expand data more than about 1032 times, which bounds the plain length by the
    // deflated one. Data is padded only to the next whole word, so a length 4 smaller leaves a
    // spare word: 101 bytes need 26 words, 97 need 25. Lengths 1999 and 2001 are within the size
    // limits, so refusing them takes more than a range check.
    const Case cases[] = {
        {"plain length over 256 MiB", 8, 256u * 1024 * 1024 + 1},
        {"plain length at the 32-bit limit", 8, 0xFFFFFFFFu},
        {"plain length past any deflate ratio", 8, 1032u * deflated + 4096},
        {"deflated length zero", 12, 0},
        {"deflated length past the file", 12, deflated + 64},
        {"deflated length at the 32-bit limit", 12, 0xFFFFFFFFu},
        {"deflated length leaving a padding word", 12, deflated - 4},
        {"plain length shorter than the stream", 8, 1999},
        {"plain length longer than the stream", 8, 2001},
    };
    LogCapture log;
    for (const Case& c : cases) {
        std::string forged = good;
        putWord(forged, c.at, c.value);
        std::string out = "untouched";
        EXPECT_FALSE(engine::decodeTextureArchive(forged, kKey, out)) << c.what;
        EXPECT_EQ(out, "untouched") << c.what;
    }
    std::string wrongVersion = good;
    // Version 3 is used because 2 is a known version, the pixel form, and would be refused for
    // another reason.
    wrongVersion[4] = 3;
    std::string out;
    EXPECT_FALSE(engine::decodeTextureArchive(wrongVersion, kKey, out));
    EXPECT_NE(log.lines.find("impossible lengths"), std::string::npos);
    EXPECT_NE(log.lines.find("unknown version"), std::string::npos);
}

TEST(TextureArchive, GarbageIsNotAnArchive) {
    LogCapture log;
    std::string out;
    EXPECT_FALSE(engine::looksLikeTextureArchive("\x89PNG\r\n"));
    EXPECT_FALSE(engine::decodeTextureArchive("", kKey, out));
    // The fixed seed makes this the same garbage on each run, so it cannot start with the archive
    // marker by chance.
    EXPECT_FALSE(engine::decodeTextureArchive(randomBytes(5000, 3), kKey, out));
    EXPECT_NE(log.lines.find("not an archive"), std::string::npos);
}

// --- The pixel form: a picture's RGBA rows.

engine::Image patternImage(int width, int height, unsigned seed) {
    engine::Image image;
    image.width = width;
    image.height = height;
    // Widening before multiplying keeps the byte count from overflowing int. The same size and
    // seed reproduce the same picture, which later comparisons rely on.
    const std::string noise = randomBytes(static_cast<std::size_t>(width) * height * 4, seed);
    image.rgba.resize(noise.size());
    // Flat runs (compressible, as art is) with noise in every fourth row.
    for (std::size_t i = 0; i < noise.size(); ++i) {
        const std::size_t row = i / (static_cast<std::size_t>(width) * 4);
        // Twelve bytes, or three pixels, share a value, and the largest is 6 * 40 = 240, which
        // fits a byte. Byte 50 gives 50 / 12 = 4, so 160. Rows 3, 7, 11 and so on are noise
        // instead.
        image.rgba[i] = row % 4 == 3 ? static_cast<uint8_t>(noise[i]) : static_cast<uint8_t>((i / 12) % 7 * 40);
    }
    return image;
}

std::string pixelBytes(const engine::Image& image) { return std::string(image.rgba.begin(), image.rgba.end()); }

TEST(TexturePixelArchive, RoundTripsEveryShape) {
    // Single pixels, columns and rows, odd sizes and a very wide picture would expose swapped
    // width and height or a wrong row length.
    const std::pair<int, int> shapes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {37, 23}, {256, 64}, {1024, 3}};
    for (const auto& [w, h] : shapes) {
        const engine::Image image = patternImage(w, h, static_cast<unsigned>(w * 31 + h));
        const std::string archive = engine::encodeTextureArchivePixels(image, kKey);
        // The encoder reports failure by returning an empty string.
        ASSERT_FALSE(archive.empty()) << w << "x" << h;
        // Version 2, pixel format 1 and two reserved zero bytes follow the marker.
        EXPECT_EQ(archive.compare(0, 8, std::string("BTXA\2\1\0\0", 8)), 0);
        EXPECT_TRUE(engine::holdsTexturePixels(archive));
        EXPECT_EQ((archive.size() - 20) % 4, 0u);
        engine::Image out;
        ASSERT_TRUE(engine::decodeTextureArchivePixels(archive, kKey, out)) << w << "x" << h;
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
        EXPECT_TRUE(out.rgba == image.rgba) << w << "x" << h;
    }
}

TEST(TexturePixelArchive, FormsAreNotMistakenForEachOther) {
    LogCapture log;
    // Both archives use the right key, so the refusals below come from the form alone.
    const std::string pixels = engine::encodeTextureArchivePixels(patternImage(8, 8, 1), kKey);
    const std::string file = engine::encodeTextureArchive(patternBytes(256), kKey);
    EXPECT_FALSE(engine::holdsTexturePixels(file));
    std::string bytes = "untouched";
    EXPECT_FALSE(engine::decodeTextureArchive(pixels, kKey, bytes));
    EXPECT_EQ(bytes, "untouched");
    engine::Image image;
    EXPECT_FALSE(engine::decodeTextureArchivePixels(file, kKey, image));
    EXPECT_TRUE(image.rgba.empty());
    EXPECT_NE(log.lines.find("holds pixels, not a picture file"), std::string::npos) << log.lines;
    EXPECT_NE(log.lines.find("holds a picture file, not pixels"), std::string::npos) << log.lines;
}

TEST(TexturePixelArchive, InconsistentOrHugePicturesAreNotWritten) {
    LogCapture log;
    engine::Image shortRows = patternImage(5, 5, 2);
    // Leaves 99 bytes where 5 x 5 pixels need 100.
    shortRows.rgba.pop_back();
    engine::Image empty;
    engine::Image tall;
    tall.width = 1;
    // One more than the largest allowed side. The pixel buffer has the matching size, so only the
    // height is wrong.
    tall.height = 16385;
    tall.rgba.assign(16385u * 4, 0);
    for (const engine::Image* image : {&shortRows, &empty, &tall})
        EXPECT_TRUE(engine::encodeTextureArchivePixels(*image, kKey).empty()) << image->width << "x" << image->height;
    EXPECT_NE(log.lines.find("cannot hold a picture"), std::string::npos);
}

TEST(TexturePixelArchive, DamagedHeadersAreRejectedBeforeUse) {
    const engine::Image image = patternImage(20, 10, 3);
    const std::string good = engine::encodeTextureArchivePixels(image, kKey);
    // In this layout width is at byte 8, height at 12 and the deflated length at 16.
    const uint32_t deflated = static_cast<uint32_t>(static_cast<uint8_t>(good[16]) | static_cast<uint8_t>(good[17]) << 8);
    // The ratio case claims 16384 x 10 pixels, or 655360 bytes. The stream must be at most 635
    // bytes long for that to exceed 1032 times its length; otherwise the case would no longer test
    // the ratio.
    ASSERT_LT(1032u * deflated, 16384u * 10 * 4) << "the ratio case needs a small stream";
    // Here width is the size of the overwritten field, 1 for a single byte and 4 for a whole word,
    // not a picture width.
    struct Case { const char* what; std::size_t at; int width; uint32_t value; const char* logged; };
    // The expected message pins down which check refuses the file. The last three cases have
    // believable sizes, for example 11 rows need 880 bytes where the stream holds 800, so they get
    // past the header checks and are reported as damaged data.
    const Case cases[] = {
        {"version 3", 4, 1, 3, "unknown version"},
        {"version 1", 4, 1, 1, "holds a picture file"},
        {"pixel format 0", 5, 1, 0, "unknown pixel format 0"},
        {"pixel format 2", 5, 1, 2, "unknown pixel format 2"},
        {"reserved byte 6", 6, 1, 1, "reserved bytes 1 0"},
        {"reserved byte 7", 7, 1, 0x80, "reserved bytes 0 128"},
        {"width zero", 8, 4, 0, "impossible picture size"},
        {"height zero", 12, 4, 0, "impossible picture size"},
        {"width over 16384", 8, 4, 16385, "impossible picture size"},
        {"height at the 32-bit limit", 12, 4, 0xFFFFFFFFu, "impossible picture size"},
        {"more pixels than 8192 x 8192", 8, 4, 16384, "impossible picture size"}, // with the height set below
        {"pixels past any deflate ratio", 8, 4, 16384, "impossible lengths"}, // 16384 x 10 from D bytes
        {"deflated length zero", 16, 4, 0, "impossible lengths"},
        {"deflated length past the file", 16, 4, deflated + 64, "impossible lengths"},
        {"deflated length leaving a padding word", 16, 4, deflated - 4, "impossible lengths"},
        {"one row more than the stream", 12, 4, 11, "damaged data"},
        {"one row fewer than the stream", 12, 4, 9, "damaged data"},
        {"one column more than the stream", 8, 4, 21, "damaged data"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        std::string forged = good;
        if (c.width == 1) forged[c.at] = static_cast<char>(c.value);
        else putWord(forged, c.at, c.value);
        // 16384 x 4096 is exactly 8192 x 8192 pixels, so 4097 rows go one row over. The case is
        // found by its text, so a rewording there must be repeated here.
        if (std::string(c.what) == "more pixels than 8192 x 8192") putWord(forged, 12, 4097);
        engine::Image out;
        // A marker value: a refused file must leave the caller's picture as it was.
        out.width = 7;
        EXPECT_FALSE(engine::decodeTextureArchivePixels(forged, kKey, out)) << c.what;
        EXPECT_EQ(out.width, 7) << c.what;
        EXPECT_TRUE(out.rgba.empty()) << c.what;
        EXPECT_NE(log.lines.find(c.logged), std::string::npos) << c.what << ": " << log.lines;
    }
}

TEST(TexturePixelArchive, DamagedTruncatedOrWronglyKeyedFilesFail) {
    const std::string archive = engine::encodeTextureArchivePixels(patternImage(12, 9, 4), kKey);
    LogCapture log;
    engine::Image out;
    for (std::size_t keep = 0; keep < archive.size(); ++keep)
        EXPECT_FALSE(engine::decodeTextureArchivePixels(archive.substr(0, keep), kKey, out)) << keep;
    EXPECT_FALSE(engine::decodeTextureArchivePixels(archive + std::string(4, '\0'), kKey, out));
    for (std::size_t at = 0; at < archive.size(); ++at) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = archive;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            EXPECT_FALSE(engine::decodeTextureArchivePixels(damaged, kKey, out)) << "byte " << at;
        }
    }
    EXPECT_FALSE(engine::decodeTextureArchivePixels(archive, kOtherKey, out));
    // The same picture went through all the failed calls above, and none may have left pixels in
    // it.
    EXPECT_TRUE(out.rgba.empty());
    EXPECT_NE(log.lines.find("wrong key"), std::string::npos);
    // The overload without a key must follow the installed one: it fails with the other key and
    // succeeds once the right key is set.
    engine::setTextureArchiveKey(kOtherKey);
    EXPECT_FALSE(engine::decodeTextureArchivePixels(archive, out));
    engine::setTextureArchiveKey(kKey);
    ASSERT_TRUE(engine::decodeTextureArchivePixels(archive, out));
    EXPECT_TRUE(out.rgba == patternImage(12, 9, 4).rgba);
}

// Runs the Python script on files in the temporary directory. File names carry the process id and
// test name, so parallel tests do not overwrite each other's files.
class TextureArchivePeer : public ::testing::Test {
protected:
    std::string path(const char* name) {
        return ::testing::TempDir() + "archive_peer_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    }
    // Returns the status from std::system, 0 on success. The hex words in the command are kKey
    // written out and must change along with it. Paths are quoted against spaces, while the extra
    // text is not, so that "5 4" reaches the script as two arguments.
    int runPeer(const char* mode, const std::string& in, const std::string& out, const std::string& more = "") {
        const std::string command = std::string("python3 ") + BUBBLE_SOURCE_DIR +
                                    "/tests/engine/render/archive_peer.py " + mode +
                                    " 3a5c9e17,b46d2f08,71e3a9c5,0d84f6b2 '" + in + "' '" + out + "' " + more;
        return std::system(command.c_str());
    }
};

TEST_F(TextureArchivePeer, PythonReadsOurArchives) {
    for (std::size_t n : {0u, 2u, 9u, 70000u}) {
        // Joins bytes that hardly compress with bytes that compress well, so one stream holds both
        // kinds; the plain length is twice n.
        const std::string plain = randomBytes(n, 11) + patternBytes(n);
        writeFile(path("ours.bin"), engine::encodeTextureArchive(plain, kKey));
        // Stopping on failure avoids comparing against output the script did not write.
        ASSERT_EQ(runPeer("decode", path("ours.bin"), path("plain.bin")), 0) << n;
        EXPECT_EQ(readFile(path("plain.bin")), plain);
    }
}

TEST_F(TextureArchivePeer, WeReadPythonArchives) {
    for (std::size_t n : {1u, 6u, 12345u}) {
        const std::string plain = patternBytes(n) + randomBytes(n, 5);
        writeFile(path("plain.bin"), plain);
        ASSERT_EQ(runPeer("encode", path("plain.bin"), path("theirs.bin")), 0);
        const std::string theirs = readFile(path("theirs.bin"));
        // Makes sure the decoder is given a stream our own encoder would not produce; identical
        // bytes would only repeat the round-trip test.
        EXPECT_NE(theirs, engine::encodeTextureArchive(plain, kKey)) << "peer should deflate differently";
        std::string out;
        ASSERT_TRUE(engine::decodeTextureArchive(theirs, kKey, out)) << n;
        EXPECT_EQ(out, plain);
    }
}

TEST_F(TextureArchivePeer, PythonReadsOurPixelArchives) {
    for (const auto& [w, h] : {std::pair<int, int>{1, 1}, {3, 2}, {300, 70}}) {
        const engine::Image image = patternImage(w, h, 9);
        writeFile(path("ours.bin"), engine::encodeTextureArchivePixels(image, kKey));
        ASSERT_EQ(runPeer("decode-pixels", path("ours.bin"), path("raw.bin")), 0) << w << "x" << h;
        // The script writes a text line with the size before the rows, so a 3 x 2 picture gives "3
        // 2", a newline and 24 bytes.
        EXPECT_EQ(readFile(path("raw.bin")), std::to_string(w) + " " + std::to_string(h) + "\n" + pixelBytes(image));
    }
}

TEST_F(TextureArchivePeer, WeReadPythonPixelArchives) {
    for (const auto& [w, h] : {std::pair<int, int>{1, 1}, {5, 4}, {129, 33}}) {
        const engine::Image image = patternImage(w, h, 13);
        // The raw file holds only the rows, 80 bytes for 5 x 4, so the size has to be passed on
        // the command line.
        writeFile(path("raw.bin"), pixelBytes(image));
        ASSERT_EQ(runPeer("encode-pixels", path("raw.bin"), path("theirs.bin"), std::to_string(w) + " " + std::to_string(h)),
                  0);
        const std::string theirs = readFile(path("theirs.bin"));
        EXPECT_NE(theirs, engine::encodeTextureArchivePixels(image, kKey)) << "peer should deflate differently";
        engine::Image out;
        ASSERT_TRUE(engine::decodeTextureArchivePixels(theirs, kKey, out)) << w << "x" << h;
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
        EXPECT_TRUE(out.rgba == image.rgba);
    }
}

} // namespace
