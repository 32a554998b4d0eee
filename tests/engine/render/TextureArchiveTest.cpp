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

constexpr uint32_t kKey[4] = {0x3a5c9e17, 0xb46d2f08, 0x71e3a9c5, 0x0d84f6b2};
constexpr uint32_t kOtherKey[4] = {0x3a5c9e17, 0xb46d2f08, 0x71e3a9c5, 0x0d84f6b3};

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xFF);
    return s;
}

// Compressible, picture-like bytes.
std::string patternBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i / 7) % 61);
    return s;
}

void putWord(std::string& s, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

using bubble_test::readFile;

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class LogCapture {
public:
    LogCapture() { engine::setLogSink([this](const std::string& line) { lines += line + "\n"; }); }
    ~LogCapture() { engine::setLogSink(nullptr); }
    std::string lines;
};

TEST(TextureArchive, RoundTripsEverySize) {
    for (std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 31u, 1000u, 200000u}) {
        for (const std::string& plain : {randomBytes(n, static_cast<unsigned>(n)), patternBytes(n)}) {
            const std::string archive = engine::encodeTextureArchive(plain, kKey);
            ASSERT_GE(archive.size(), 28u);
            EXPECT_EQ(archive.compare(0, 8, std::string("BTXA\1\0\0\0", 8)), 0);
            EXPECT_EQ((archive.size() - 20) % 4, 0u);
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
    for (std::size_t keep = 0; keep < archive.size(); ++keep)
        EXPECT_FALSE(engine::decodeTextureArchive(archive.substr(0, keep), kKey, out)) << keep;
    EXPECT_FALSE(engine::decodeTextureArchive(archive + std::string(4, '\0'), kKey, out));
    EXPECT_FALSE(engine::decodeTextureArchive(archive + "x", kKey, out));
}

TEST(TextureArchive, EveryFlippedByteIsDetected) {
    const std::string archive = engine::encodeTextureArchive(patternBytes(600), kKey);
    LogCapture log;
    std::string out;
    for (std::size_t at = 0; at < archive.size(); ++at) {
        for (uint8_t mask : {0x01, 0x80, 0xFF}) {
            std::string damaged = archive;
            damaged[at] = static_cast<char>(damaged[at] ^ mask);
            EXPECT_FALSE(engine::decodeTextureArchive(damaged, kKey, out)) << "byte " << at;
        }
    }
}

TEST(TextureArchive, ImpossibleHeadersAreRejectedBeforeUse) {
    const std::string good = engine::encodeTextureArchive(patternBytes(2000), kKey);
    const uint32_t deflated = static_cast<uint32_t>(static_cast<uint8_t>(good[12]) | static_cast<uint8_t>(good[13]) << 8);
    struct Case { const char* what; std::size_t at; uint32_t value; };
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
    wrongVersion[4] = 2;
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
    EXPECT_FALSE(engine::decodeTextureArchive(randomBytes(5000, 3), kKey, out));
    EXPECT_NE(log.lines.find("not an archive"), std::string::npos);
}

class TextureArchivePeer : public ::testing::Test {
protected:
    std::string path(const char* name) {
        return ::testing::TempDir() + "archive_peer_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
    }
    int runPeer(const char* mode, const std::string& in, const std::string& out) {
        const std::string command = std::string("python3 ") + BUBBLE_SOURCE_DIR +
                                    "/tests/engine/render/archive_peer.py " + mode +
                                    " 3a5c9e17,b46d2f08,71e3a9c5,0d84f6b2 '" + in + "' '" + out + "'";
        return std::system(command.c_str());
    }
};

TEST_F(TextureArchivePeer, PythonReadsOurArchives) {
    for (std::size_t n : {0u, 2u, 9u, 70000u}) {
        const std::string plain = randomBytes(n, 11) + patternBytes(n);
        writeFile(path("ours.bin"), engine::encodeTextureArchive(plain, kKey));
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
        EXPECT_NE(theirs, engine::encodeTextureArchive(plain, kKey)) << "peer should deflate differently";
        std::string out;
        ASSERT_TRUE(engine::decodeTextureArchive(theirs, kKey, out)) << n;
        EXPECT_EQ(out, plain);
    }
}

} // namespace
