// PNG and JPEG pictures: any bytes decode to a consistent picture of a bounded size, or to an
// error that leaves the output untouched.
#include "FuzzTarget.h"
#include "engine/MediaCodecs.h"

namespace {

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    engine::Image image;
    image.width = -1;
    if (!engine::decodePictureBytes(fuzz::text(data, size), image, "fuzz")) {
        FUZZ_EXPECT(image.width == -1 && image.rgba.empty());
        return;
    }
    FUZZ_EXPECT(image.isValid());
    FUZZ_EXPECT(image.width <= 16384 && image.height <= 16384);
    FUZZ_EXPECT(static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) <= 8192ull * 8192ull);
}

} // namespace

BUBBLE_FUZZ_TARGET(picture, setUp, run)
