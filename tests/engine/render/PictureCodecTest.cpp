// Picture decoding and PNG writing, checked against files made by independent writers
// (a PNG writer in Python, libjpeg) and read back by an independent PNG reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <jpeglib.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"
#include "FileText.h"

namespace {

// Key for the archives built here. The installed key is process-wide and one test replaces it, so
// each test that opens archives installs the key it needs first.
constexpr uint32_t kKey[4] = {1, 2, 3, 4};

using bubble_test::readFile;

// The process id and the test name keep test programs running side by side from overwriting each
// other's files. Within one test the same name gives the same path again, so a loop that reuses a
// name replaces the earlier file.
std::string tempPath(const std::string& name) {
    return ::testing::TempDir() + "picture_codec_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
}

// The arguments go to the shell as they are, so callers put single quotes around paths. The result
// is the status from std::system, where 0 means that the script ran and succeeded.
int runPngPeer(const std::string& arguments) {
    return std::system(("python3 " BUBBLE_SOURCE_DIR "/tests/engine/render/png_peer.py " + arguments).c_str());
}

// Channels are int so that failure messages print numbers instead of characters and tolerances can
// be computed without wrapping.
struct Rgba { int r, g, b, a; };

Rgba pixelAt(const engine::Image& image, int x, int y) {
    // Rows follow each other without padding, four bytes per pixel: in a picture 37 wide, pixel
    // (3, 2) starts at byte (2 * 37 + 3) * 4 = 308. Nothing checks the range, so callers assert
    // the size first.
    const uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The pattern png_peer.py writes, as each PNG colour type stores it.
Rgba expectedPattern(const std::string& kind, int x, int y) {
    // Each channel wraps at 256 and steps differently in x and y, so swapped axes or channels show
    // up. Pixel (30, 17) has red (210 + 51) % 256 = 5, green 150, blue 187 and alpha 423 % 256 =
    // 167.
    const Rgba full{(x * 7 + y * 3) % 256, (x * 5) % 256, (y * 11) % 256, ((x + y) * 9) % 256};
    if (kind == "rgba") return full;
    if (kind == "rgb") return {full.r, full.g, full.b, 255};
    if (kind == "grey") return {full.r, full.r, full.r, 255};
    // The palette form repeats a 4 x 4 tile, which needs only 16 colours. Alpha is 255 where the
    // two remainders add up to an even number and 128 elsewhere: pixel (3, 2) is 180, 120, 200
    // with alpha 128.
    return {60 * (x % 4), 60 * (y % 4), 200, ((x % 4) + (y % 4)) % 2 == 0 ? 255 : 128};
}

TEST(PictureCodecs, DecodesEveryPngColourTypeFromAnIndependentWriter) {
    for (const std::string kind : {"rgba", "rgb", "grey", "palette"}) {
        const std::string path = tempPath(kind + ".png");
        ASSERT_EQ(runPngPeer("write " + kind + " 37 23 '" + path + "'"), 0);
        engine::Image image;
        ASSERT_TRUE(engine::decodePictureBytes(readFile(path), image)) << kind;
        ASSERT_EQ(image.width, 37);
        ASSERT_EQ(image.height, 23);
        ASSERT_EQ(image.rgba.size(), 37u * 23 * 4);
        for (int y = 0; y < 23; ++y) {
            for (int x = 0; x < 37; ++x) {
                const Rgba got = pixelAt(image, x, y), want = expectedPattern(kind, x, y);
                // A fatal assertion stops at the first wrong pixel, so a broken decoder does not
                // print hundreds of failures.
                ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a)
                    << kind << " at " << x << "," << y << ": " << got.r << " " << got.g << " " << got.b << " "
                    << got.a;
            }
        }
    }
}

// Four flat colour blocks, written by libjpeg at high quality (baseline, or progressive).
std::string jpegOfBlocks(int width, int height, bool progressive = false) {
    // Order of the blocks: top left, top right, bottom left, bottom right. The index below adds 2
    // for the lower half and 1 for the right half, so in a 64 x 48 picture (10, 40) takes entry 2.
    const uint8_t blocks[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 60, 210}, {240, 240, 240}};
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] = blocks[(y >= height / 2) * 2 + (x >= width / 2)][c];
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creation itself
    // may report through it. libjpeg's standard handler ends the process on a fatal error, so no
    // return codes are checked here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the output itself and may replace it as it grows. The
    // pointer and size are final only after jpeg_finish_compress, and the caller frees the memory.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. Quality and progression
    // come afterwards because this call would reset them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // The library advances next_scanline with every row written, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &rgb[static_cast<std::size_t>(info.next_scanline) * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copied only now, when the stream is complete, and before the buffer is freed.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

TEST(PictureCodecs, DecodesJpegFromLibjpeg) {
    engine::Image image;
    ASSERT_TRUE(engine::decodePictureBytes(jpegOfBlocks(64, 48), image));
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 48);
    // One probe well inside each block, away from the borders at x = 32 and y = 24 where
    // compression blurs the colours. Colours may be off by 10 because JPEG is lossy, but alpha
    // must be exactly 255, as the format stores none.
    const struct { int x, y; Rgba want; } probes[] = {
        {10, 10, {220, 30, 30, 255}}, {50, 10, {30, 200, 40, 255}},
        {10, 40, {40, 60, 210, 255}}, {50, 40, {240, 240, 240, 255}},
    };
    for (const auto& probe : probes) {
        const Rgba got = pixelAt(image, probe.x, probe.y);
        EXPECT_NEAR(got.r, probe.want.r, 10) << probe.x << "," << probe.y;
        EXPECT_NEAR(got.g, probe.want.g, 10) << probe.x << "," << probe.y;
        EXPECT_NEAR(got.b, probe.want.b, 10) << probe.x << "," << probe.y;
        EXPECT_EQ(got.a, 255);
    }
}

TEST(PictureCodecs, WrittenPngReadsBackExactlyInAnIndependentReader) {
    engine::Image image;
    image.width = 41;
    image.height = 17;
    // Pixels are appended row by row, the order that pixelAt reads. The offset of 71 per channel
    // makes a swapped channel order visible.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 4; ++c) image.rgba.push_back(static_cast<uint8_t>((x * 13 + y * 29 + c * 71) % 256));
    const std::string png = tempPath("written.png"), raw = tempPath("raw.bin");
    ASSERT_TRUE(engine::writePngFile(image, png));
    ASSERT_EQ(runPngPeer("read '" + png + "' '" + raw + "'"), 0);
    const std::string bytes = readFile(raw);
    ASSERT_EQ(bytes.size(), 8 + image.rgba.size());
    // The peer's raw file starts with width and height as four-byte big-endian numbers: 0x29 is 41
    // and 0x11 is 17. The pixels follow.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\x29\0\0\0\x11", 8));
    EXPECT_EQ(bytes.substr(8), std::string(image.rgba.begin(), image.rgba.end()));

    engine::Image again;
    ASSERT_TRUE(engine::decodePictureBytes(readFile(png), again));
    EXPECT_EQ(again.rgba, image.rgba);
}

TEST(PictureCodecs, RefusesInconsistentImagesAndUnwritablePaths) {
    engine::Image wrongSize;
    wrongSize.width = 4;
    wrongSize.height = 4;
    // A 4 x 4 picture needs 64 bytes, so the writer must compare the buffer with the size instead
    // of reading past its end.
    wrongSize.rgba.resize(10);
    EXPECT_FALSE(engine::writePngFile(wrongSize, tempPath("bad.png")));
    engine::Image fine;
    fine.width = fine.height = 1;
    // This image is consistent, which leaves the missing folder as the only reason to fail.
    fine.rgba = {1, 2, 3, 4};
    EXPECT_FALSE(engine::writePngFile(fine, "/nonexistent-dir/x.png"));
}

TEST(PictureCodecs, DamagedOrForeignBytesGiveNoPicture) {
    ASSERT_EQ(runPngPeer("write rgba 16 16 '" + tempPath("good.png") + "'"), 0);
    const std::string good = readFile(tempPath("good.png"));
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x5A;
    // The PNG cuts fall at different depths: 8 bytes are just the signature, 40 reach a few bytes
    // past the 33 of signature and header chunk, and dropping 30 removes the 12-byte end chunk and
    // part of what precedes it. The inserted text chunk claims 0x100000 bytes, more than the file
    // holds.
    const std::string cases[] = {"", "GIF89a.....", std::string(500, '\0'), good.substr(0, 8), good.substr(0, 40),
                                 good.substr(0, good.size() - 30), flipped, jpegOfBlocks(32, 32).substr(0, 20),
                                 jpegOfBlocks(64, 64).substr(0, 300),
                                 // a text chunk after the header whose length runs past the end
                                 good.substr(0, 33) + std::string("\0\x10\0\0tEXtabc", 11) + good.substr(33)};
    std::string logged;
    engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
    for (const std::string& bytes : cases) {
        engine::Image image;
        // A marker value: a failed decode must leave the caller's image as it was.
        image.width = 7;
        EXPECT_FALSE(engine::decodePictureBytes(bytes, image, "case.png")) << bytes.size();
        EXPECT_EQ(image.width, 7);
    }
    // The sink refers to the local string above, so it is removed before that string goes out of
    // scope.
    engine::setLogSink(nullptr);
    EXPECT_NE(logged.find("picture case.png"), std::string::npos) << logged;
}

// A picture cut short at any length is an error, never a hang, a crash or a grey-filled picture:
// the whole file decodes, every shorter prefix does not.
TEST(PictureCodecs, EveryTruncationOfARealPictureIsAnError) {
    ASSERT_EQ(runPngPeer("write rgba 37 23 '" + tempPath("whole.png") + "'"), 0);
    const struct {
        const char* name;
        std::string bytes;
    } pictures[] = {
        {"png", readFile(tempPath("whole.png"))},
        {"baseline jpeg", jpegOfBlocks(40, 24)},
        {"progressive jpeg", jpegOfBlocks(40, 24, true)},
    };
    // Every prefix is expected to fail, so the log is silenced to keep the test output readable.
    engine::setLogSink([](const std::string&) {});
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        engine::Image image;
        // The whole file has to decode first; otherwise the failures below would say nothing about
        // truncation.
        ASSERT_TRUE(engine::decodePictureBytes(picture.bytes, image));
        // The lengths run from 0 to one byte short of the whole, so losing only the last byte of
        // the end marker counts as damage too.
        for (std::size_t length = 0; length < picture.bytes.size(); ++length) {
            engine::Image cut;
            EXPECT_FALSE(engine::decodePictureBytes(picture.bytes.substr(0, length), cut)) << length;
            EXPECT_EQ(cut.width, 0) << length;
        }
    }
    engine::setLogSink(nullptr);
}

// A few bytes can claim a picture of gigabytes; such files are refused from their headers,
// before any pixel memory is taken.
TEST(PictureCodecs, PicturesClaimingHugeSizesAreRefusedUnread) {
    ASSERT_EQ(runPngPeer("write rgba 16 16 '" + tempPath("small.png") + "'"), 0);
    std::string png = readFile(tempPath("small.png"));
    // The chunk type sits at byte 12, after the 8-byte signature and the 4-byte chunk length. The
    // offsets patched below rely on this layout.
    ASSERT_EQ(png.substr(12, 4), "IHDR");
    const auto putBigEndian = [](std::string& bytes, std::size_t at, uint32_t value, int count) {
        // The highest byte goes first. 30000 is 0x7530, so a count of 2 writes 75 30 and a count
        // of 4 writes 00 00 75 30.
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (count - 1 - i)));
    };
    putBigEndian(png, 16, 30000, 4); // width
    putBigEndian(png, 20, 30000, 4); // height
    // The header checksum covers the chunk type and its 13 data bytes, 17 in all from byte 12. It
    // is recomputed so that the picture is refused for its size and not for a bad checksum.
    putBigEndian(png, 29, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)), 4);

    std::string jpeg = jpegOfBlocks(16, 16);
    // FF C0 opens the frame header of a baseline JPEG. Two marker bytes, two length bytes and one
    // precision byte come before the height at offset 5, and the width follows at 7.
    const std::size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    putBigEndian(jpeg, sof + 5, 30000, 2); // height
    putBigEndian(jpeg, sof + 7, 30000, 2); // width

    for (const std::string& bytes : {png, jpeg}) {
        std::string logged;
        engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
        engine::Image image;
        EXPECT_FALSE(engine::decodePictureBytes(bytes, image, "huge"));
        engine::setLogSink(nullptr);
        EXPECT_NE(logged.find("picture huge: 30000 x 30000 pixels is larger than"), std::string::npos) << logged;
    }
    engine::Image fine;
    // Guards against a limit so strict that it would refuse ordinary pictures as well.
    EXPECT_TRUE(engine::decodePictureBytes(jpegOfBlocks(16, 16), fine)) << "a real size still decodes";
}

// A run that never draws reads only a picture's size: the same size decoding gives, for every
// form, and the same refusals of what decoding refuses before reading any pixel.
TEST(PictureCodecs, MeasuringGivesTheSizeDecodingGives) {
    ASSERT_EQ(runPngPeer("write rgba 37 23 '" + tempPath("m.png") + "'"), 0);
    const std::string png = readFile(tempPath("m.png"));
    engine::Image decoded;
    ASSERT_TRUE(engine::decodePictureBytes(png, decoded));
    // Must come before the loop, because both archived forms are opened with the installed key.
    engine::setTextureArchiveKey(kKey);
    const struct {
        const char* name;
        std::string bytes;
        bool archived;
        int width, height;
    } pictures[] = {
        {"PNG", png, false, 37, 23},
        {"JPEG", jpegOfBlocks(64, 48), false, 64, 48},
        {"archived PNG", engine::encodeTextureArchive(png, kKey), true, 37, 23},
        {"pixel archive", engine::encodeTextureArchivePixels(decoded, kKey), true, 37, 23},
    };
    for (const auto& picture : pictures) {
        int width = 0, height = 0;
        const bool measured = picture.archived
                                  ? engine::measureArchivedPictureBytes(picture.bytes, width, height)
                                  : engine::measurePictureBytes(picture.bytes, width, height);
        ASSERT_TRUE(measured) << picture.name;
        EXPECT_EQ(width, picture.width) << picture.name;
        EXPECT_EQ(height, picture.height) << picture.name;
        engine::Image image;
        // Decoding the same bytes ties the measured size to the real one, not just to the numbers
        // in the table.
        ASSERT_TRUE(picture.archived ? engine::decodeArchivedPictureBytes(picture.bytes, image)
                                     : engine::decodePictureBytes(picture.bytes, image));
        EXPECT_EQ(image.width, width) << picture.name;
        EXPECT_EQ(image.height, height) << picture.name;
    }

    std::string huge = png;
    // 0x7530 is 30000, written over the width at byte 16 and the height at byte 20. The checksum
    // is left stale, and the message about size is still expected, so measuring has to reject the
    // size without stopping at the checksum first.
    for (std::size_t at : {16u, 20u}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = '\x75', huge[at + 3] = '\x30';
    const std::string pixels = engine::encodeTextureArchivePixels(decoded, kKey);
    const uint32_t otherKey[4] = {9, 9, 9, 9};
    const struct {
        const char* name;
        std::string bytes;
        bool archived;
        const char* logged;
    } refused[] = {
        {"huge", huge, false, "picture huge: 30000 x 30000 pixels is larger than"},
        {"text", "not a picture at all", false, "picture text: neither PNG nor JPEG"},
        {"cut", pixels.substr(0, pixels.size() - 4), true, "picture cut: cannot open the texture archive"},
        {"other key", engine::encodeTextureArchive(png, otherKey), true, "picture other key: cannot open the texture archive"},
    };
    for (const auto& bad : refused) {
        std::string logged;
        engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
        // No picture has a width of -1, so a refusal that wrote a size anyway would be noticed.
        int width = -1, height = -1;
        EXPECT_FALSE(bad.archived ? engine::measureArchivedPictureBytes(bad.bytes, width, height, bad.name)
                                  : engine::measurePictureBytes(bad.bytes, width, height, bad.name));
        engine::setLogSink(nullptr);
        EXPECT_EQ(width, -1) << bad.name;
        EXPECT_NE(logged.find(bad.logged), std::string::npos) << bad.name << ": " << logged;
    }
}

// The size in a picture's header, read without decoding, for files of independent writers; none
// for bytes whose header is missing or comes after where the format puts it.
TEST(PictureCodecs, HeaderSizeOfRealPictures) {
    ASSERT_EQ(runPngPeer("write rgb 37 21 '" + tempPath("header.png") + "'"), 0);
    const std::string png = readFile(tempPath("header.png"));
    const std::string jpeg = jpegOfBlocks(40, 24), progressive = jpegOfBlocks(40, 24, true);
    struct Case {
        const char* what;
        std::string bytes;
        bool found;
        uint32_t width, height;
    };
    // The first 20 bytes of a PNG hold the width but not the height, which starts at byte 20, so
    // half a size must count as none. The cut JPEG ends just before the FF C0 marker that carries
    // its size.
    const Case cases[] = {
        {"png", png, true, 37, 21},
        {"baseline jpeg", jpeg, true, 40, 24},
        {"progressive jpeg", progressive, true, 40, 24},
        {"png header cut short", png.substr(0, 20), false, 0, 0},
        {"jpeg cut before its frame header", jpeg.substr(0, jpeg.find("\xFF\xC0")), false, 0, 0},
        {"gif", "GIF89a\x10\x00\x10\x00", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t width = 0, height = 0;
        EXPECT_EQ(engine::pictureHeaderSize(c.bytes, width, height), c.found);
        // The size is compared only when one was found; the test asks nothing of the two outputs
        // otherwise.
        if (c.found) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

TEST(PictureCodecs, ArchivedPngOpensWithTheInstalledKeyOnly) {
    ASSERT_EQ(runPngPeer("write palette 20 10 '" + tempPath("p.png") + "'"), 0);
    const std::string archive = engine::encodeTextureArchive(readFile(tempPath("p.png")), kKey);
    engine::setTextureArchiveKey(kKey);
    engine::Image image;
    ASSERT_TRUE(engine::decodeArchivedPictureBytes(archive, image));
    EXPECT_EQ(image.width, 20);
    // Pixel (3, 2) should be 180, 120, 200 with alpha 128, so a palette entry that is partly
    // transparent has to survive the archive as well.
    const Rgba p = pixelAt(image, 3, 2), want = expectedPattern("palette", 3, 2);
    EXPECT_TRUE(p.r == want.r && p.g == want.g && p.b == want.b && p.a == want.a);
    // Only the last word differs from the right key, so a comparison or cipher that ignored part
    // of the key would be caught.
    const uint32_t other[4] = {1, 2, 3, 5};
    engine::setTextureArchiveKey(other);
    engine::setLogSink([](const std::string&) {});
    EXPECT_FALSE(engine::decodeArchivedPictureBytes(archive, image));
    engine::setLogSink(nullptr);
}

TEST(PictureCodecs, PixelArchiveOpensToTheSamePixelsAsThePngArchive) {
    for (const std::string kind : {"rgba", "palette", "grey"}) {
        ASSERT_EQ(runPngPeer("write " + kind + " 41 19 '" + tempPath("p.png") + "'"), 0);
        const std::string png = readFile(tempPath("p.png"));
        engine::Image decoded;
        ASSERT_TRUE(engine::decodePictureBytes(png, decoded));
        // Installed again in each round, before either archive is opened, so the test does not
        // depend on the key an earlier test left behind.
        engine::setTextureArchiveKey(kKey);
        engine::Image fromPng, fromPixels;
        // The same picture takes two routes: the PNG file wrapped in an archive, and its decoded
        // pixels stored directly. Both must end in identical bytes.
        ASSERT_TRUE(engine::decodeArchivedPictureBytes(engine::encodeTextureArchive(png, kKey), fromPng)) << kind;
        const std::string pixels = engine::encodeTextureArchivePixels(decoded, kKey);
        ASSERT_TRUE(engine::decodeArchivedPictureBytes(pixels, fromPixels)) << kind;
        EXPECT_EQ(fromPixels.width, 41);
        EXPECT_EQ(fromPixels.height, 19);
        EXPECT_TRUE(fromPixels.rgba == fromPng.rgba) << kind;
        // Comparing the two routes alone would miss an error common to both, so one pixel is also
        // checked against the pattern. At (30, 17) the palette form gives 120, 60, 200 with alpha
        // 128, and grey gives 5, 5, 5 with alpha 255.
        const Rgba p = pixelAt(fromPixels, 30, 17), want = expectedPattern(kind, 30, 17);
        EXPECT_TRUE(p.r == want.r && p.g == want.g && p.b == want.b && p.a == want.a) << kind;

        std::string logged;
        engine::setLogSink([&](const std::string& line) { logged += line + "\n"; });
        // Losing the last four bytes must make the whole archive unreadable. The image stays empty
        // instead of receiving the rows that did arrive.
        std::string cut = pixels.substr(0, pixels.size() - 4);
        engine::Image untouched;
        EXPECT_FALSE(engine::decodeArchivedPictureBytes(cut, untouched, "cut.pvr.ccz"));
        EXPECT_TRUE(untouched.rgba.empty());
        engine::setLogSink(nullptr);
        EXPECT_NE(logged.find("picture cut.pvr.ccz: cannot open the texture archive"), std::string::npos) << logged;
    }
}

} // namespace
