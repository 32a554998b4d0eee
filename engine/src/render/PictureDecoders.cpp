// PNG decoding through libspng and JPEG decoding through libjpeg-turbo's own interface, both
// made for untrusted input: a damaged or cut-short picture of any length is an error, found in
// time bounded by its size. And the texture-archive wrapper around them.
#include <spng.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "engine/Log.h"
#include "engine/MediaCodecs.h"
#include "engine/TextureArchive.h"

namespace engine {
namespace {

// Largest picture decoded: each side (what GPUs take), and all pixels (256 MiB of RGBA).
constexpr uint32_t kMaxPictureSide = 16384;
// Both limits apply: 16384 x 4096 just fits, while 16384 x 8192 passes per side but has too many
// pixels.
constexpr uint64_t kMaxPicturePixels = 8192ull * 8192ull;

// Does no range check, so callers must make sure that at + count lies within the data. The cast
// stops bytes above 0x7F from being sign-extended; 0x01 0x02 gives 258.
uint32_t bigEndian(const std::string& bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

bool isPng(const std::string& bytes) { return bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0; }

// The third byte is the start of the marker that follows the start-of-image marker.
bool isJpeg(const std::string& bytes) {
    return bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8 &&
           static_cast<uint8_t>(bytes[2]) == 0xFF;
}

// A PNG ends with its IEND chunk; a file cut anywhere (even after the last image data) lacks it.
bool endsWithIend(const std::string& bytes) {
    // IEND carries no data, so its zero length, type and checksum are the same in every PNG.
    // Because the comparison is made at the very end, a PNG with extra bytes after this chunk is
    // refused too.
    static const char kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', '\xAE', '\x42', '\x60', '\x82'};
    return bytes.size() >= 12 && bytes.compare(bytes.size() - 12, 12, kIend, 12) == 0;
}

// The 64-bit parameters keep the product of two 32-bit sides from wrapping.
bool tooLarge(uint64_t width, uint64_t height) {
    return width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels;
}

void logTooLarge(const std::string& what, uint64_t width, uint64_t height) {
    log("picture %s: %llu x %llu pixels is larger than %u per side or %llu in all", what.c_str(),
        static_cast<unsigned long long>(width), static_cast<unsigned long long>(height), kMaxPictureSide,
        static_cast<unsigned long long>(kMaxPicturePixels));
}

// The largest chunk other than image data that is read, and what all of them may take together.
constexpr std::size_t kMaxPngChunk = 16u << 20;
constexpr std::size_t kMaxPngChunkCache = 32u << 20;

// Each step runs only while `error` is 0, so the first failure is the one logged at the end. `out`
// is replaced only after a complete decode.
bool decodePng(const std::string& bytes, Image& out, const std::string& what) {
    if (!endsWithIend(bytes)) {
        log("picture %s: the PNG is cut short (no end chunk)", what.c_str());
        return false;
    }
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(0), spng_ctx_free);
    if (!ctx) {
        log("picture %s: out of memory", what.c_str());
        return false;
    }
    int error = spng_set_image_limits(ctx.get(), kMaxPictureSide, kMaxPictureSide);
    if (!error) error = spng_set_chunk_limits(ctx.get(), kMaxPngChunk, kMaxPngChunkCache);
    // A wrong checksum is an error in critical and in ancillary chunks alike.
    if (!error) error = spng_set_crc_action(ctx.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
    if (!error) error = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    spng_ihdr header{};
    if (!error) error = spng_get_ihdr(ctx.get(), &header);
    // The limits given to spng cover each side; the total number of pixels is checked here, before
    // the buffer is allocated.
    if (!error && tooLarge(header.width, header.height)) {
        logTooLarge(what, header.width, header.height);
        return false;
    }
    std::size_t size = 0;
    if (!error) error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    // Makes sure that the buffer has exactly four bytes per pixel, as the Image's rows need: 100 x
    // 50 must give 20000.
    if (!error && size != static_cast<std::size_t>(header.width) * header.height * 4) error = SPNG_EOVERFLOW;
    Image image;
    if (!error) {
        image.width = static_cast<int>(header.width);
        image.height = static_cast<int>(header.height);
        image.rgba.resize(size);
        // The flag applies the PNG's transparency chunk to the alpha channel.
        error = spng_decode_image(ctx.get(), image.rgba.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    }
    if (error) {
        log("picture %s: %s", what.c_str(), spng_strerror(error));
        return false;
    }
    out = std::move(image);
    return true;
}

// JPEG: libjpeg reports errors through its error manager, which jumps back here. Its warnings
// (a file cut short gets grey filler and a warning, corrupt data a warning) count as errors too.
constexpr int kMaxJpegScans = 200; // progressive files with endless scans take endless time
// Caps the working memory that libjpeg manages itself; the decoded pixels are in a vector outside
// it.
constexpr long kMaxJpegMemory = 512l << 20;

// `manager` must stay the first member: libjpeg only knows a pointer to it, and the handlers cast
// that pointer back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect its error handler to return. The message is formatted before the jump,
// while the library's state still describes the error.
[[noreturn]] void jpegFail(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->manager.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Levels of 0 and above are trace messages and are dropped.
void jpegMessage(j_common_ptr info, int level) {
    if (level < 0) jpegFail(info); // a warning: damaged data
}

void jpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->is_decompressor && decompress->input_scan_number > kMaxJpegScans) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        std::snprintf(errors->message, sizeof errors->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(errors->jump, 1);
    }
}

// The part that may be jumped out of: no C++ object with a destructor lives here, the rows are
// written into `rgba`, which the caller owns.
bool runJpegDecoder(jpeg_decompress_struct& info, JpegErrors& errors, const std::string& bytes,
                    std::vector<uint8_t>& rgba, int& width, int& height, bool& refusedSize) {
    // Returns 0 when called directly; a later longjmp comes back here with 1 and leaves through
    // the same false result. The jump is only valid while this function is running, so the
    // decoding calls stay inside it.
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    // The memory manager exists only after jpeg_create_decompress, so the cap cannot be set
    // earlier.
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked after the header and before jpeg_start_decompress, which allocates working memory
    // according to the size.
    if (tooLarge(info.image_width, info.image_height)) {
        refusedSize = true;
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The row arithmetic below relies on four bytes per pixel and an unscaled picture. A mismatch
    // raises no libjpeg error, so the caller logs the message it set beforehand.
    if (info.output_components != 4 || info.output_width != info.image_width ||
        info.output_height != info.image_height)
        return false;
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline as it delivers rows. At width 100, row 3 starts at byte
        // 1200.
        JSAMPROW row = rgba.data() + static_cast<std::size_t>(info.output_scanline) * static_cast<std::size_t>(width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // Reads on to the end of the image, so a warning about the remaining data still fails the
    // decode.
    jpeg_finish_decompress(&info);
    return true;
}

bool decodeJpeg(const std::string& bytes, Image& out, const std::string& what) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // The error manager must be in place before the decompressor is created, since creating it can
    // already fail through error_exit.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = jpegProgress;
    info.progress = &progress;
    // Used when runJpegDecoder() gives up without an error from libjpeg.
    std::strcpy(errors.message, "cannot be decoded");

    // Lives outside the function that is jumped out of, so its pixels are released normally after
    // a failure.
    Image image;
    bool refusedSize = false;
    const bool ok = runJpegDecoder(info, errors, bytes, image.rgba, image.width, image.height, refusedSize);
    const uint64_t claimedWidth = info.image_width, claimedHeight = info.image_height;
    // Reached on success, refusal and error alike, so libjpeg's memory is released in one place.
    jpeg_destroy_decompress(&info);
    if (refusedSize) {
        logTooLarge(what, claimedWidth, claimedHeight);
        return false;
    }
    if (!ok) {
        log("picture %s: JPEG %s", what.c_str(), errors.message);
        return false;
    }
    out = std::move(image);
    return true;
}

} // namespace

// Finds the size without decoding anything. In a PNG the first chunk must be IHDR: its type is at
// byte 12, the width at 16 and the height at 20, hence the minimum of 24 bytes. `width` and
// `height` are written only when the result is true.
bool pictureHeaderSize(const std::string& bytes, uint32_t& width, uint32_t& height) {
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0 && bytes.compare(12, 4, "IHDR") == 0) {
        width = bigEndian(bytes, 16, 4);
        height = bigEndian(bytes, 20, 4);
        return true;
    }
    if (bytes.size() < 4 || static_cast<uint8_t>(bytes[0]) != 0xFF || static_cast<uint8_t>(bytes[1]) != 0xD8)
        return false;
    // JPEG segments up to the first frame header (SOF0 ... SOF15 but DHT, JPG and DAC).
    std::size_t at = 2;
    // At the top of each round `at` is where a marker's 0xFF must be. The four bytes cover the
    // marker and the length after it, and each path that continues moves forward, so the loop
    // ends.
    while (at + 4 <= bytes.size()) {
        if (static_cast<uint8_t>(bytes[at]) != 0xFF) return false;
        const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            // Moves by one byte only, because the second 0xFF may itself begin the marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return false; // scan data or end before a frame
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame segment holds the marker (2 bytes), length (2), precision (1), height (2)
            // and width (2), so 9 bytes must be present. The length field counts itself but not
            // the marker, which makes 7 the least it can say.
            if (length < 7 || at + 9 > bytes.size()) return false;
            height = bigEndian(bytes, at + 5, 2);
            width = bigEndian(bytes, at + 7, 2);
            return true;
        }
        // The length includes its own two bytes, so a smaller value is malformed. A segment of
        // length 16 at byte 2 leads to the next marker at 20.
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool decodePictureBytes(const std::string& bytes, Image& out, const std::string& what) {
    const bool png = isPng(bytes), jpeg = !png && isJpeg(bytes);
    if (!png && !jpeg) {
        log("picture %s: neither PNG nor JPEG (%zu bytes)", what.c_str(), bytes.size());
        return false;
    }
    uint32_t width = 0, height = 0;
    // Refuses an oversized picture before a decoder is set up. When no size can be found the
    // decoder still runs, and reports the damage or checks the size itself.
    if (pictureHeaderSize(bytes, width, height) && tooLarge(width, height)) {
        logTooLarge(what, width, height);
        return false;
    }
    return png ? decodePng(bytes, out, what) : decodeJpeg(bytes, out, what);
}

// Applies the same size limits as decoding, but looks only at the header, so success does not mean
// that the picture data is intact.
bool measurePictureBytes(const std::string& bytes, int& width, int& height, const std::string& what) {
    if (!isPng(bytes) && !isJpeg(bytes)) {
        log("picture %s: neither PNG nor JPEG (%zu bytes)", what.c_str(), bytes.size());
        return false;
    }
    uint32_t w = 0, h = 0;
    // A JPEG frame header may hold a height of 0 and give the real one after the first scan; such
    // a picture cannot be measured here.
    if (!pictureHeaderSize(bytes, w, h) || w == 0 || h == 0) {
        log("picture %s: no size in its header", what.c_str());
        return false;
    }
    if (tooLarge(w, h)) {
        logTooLarge(what, w, h);
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// An archive holds either raw texture pixels, whose size is asked for directly, or a whole picture
// file. The second kind has to be unpacked before its header can be read, so measuring it costs
// more.
bool measureArchivedPictureBytes(const std::string& bytes, int& width, int& height, const std::string& what) {
    if (holdsTexturePixels(bytes)) {
        uint32_t w = 0, h = 0;
        if (!textureArchivePixelSize(bytes, w, h) || tooLarge(w, h)) {
            log("picture %s: cannot open the texture archive", what.c_str());
            return false;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    std::string picture;
    if (!decodeTextureArchive(bytes, picture)) {
        log("picture %s: cannot open the texture archive", what.c_str());
        return false;
    }
    return measurePictureBytes(picture, width, height, what);
}

bool decodeArchivedPictureBytes(const std::string& bytes, Image& out, const std::string& what) {
    if (holdsTexturePixels(bytes)) {
        if (decodeTextureArchivePixels(bytes, out)) return true;
        log("picture %s: cannot open the texture archive", what.c_str());
        return false;
    }
    std::string picture;
    if (!decodeTextureArchive(bytes, picture)) {
        log("picture %s: cannot open the texture archive", what.c_str());
        return false;
    }
    // The unpacked file must itself be a PNG or JPEG and goes through the same checks as a loose
    // one; an archive inside an archive is refused.
    return decodePictureBytes(picture, out, what);
}

} // namespace engine
