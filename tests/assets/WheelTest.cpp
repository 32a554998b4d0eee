// The wheel picture: turned clockwise by 15 − 30k degrees, segment k sits under the pointer at
// 12 o'clock, so segment k's middle is drawn at 30k − 15 degrees clockwise from the top. The
// three segments that pay nothing (2, 6, 10) have their own dull colour there.
#include <gtest/gtest.h>

#include <cmath>

#include "AssetCatalog.h"
#include "AssetFiles.h"

namespace assettest {
namespace {

TEST(Wheel, EachSegmentLiesWhereItsRotationBringsItUnderThePointer) {
    const Sheet spin = loadSheet(generatedRoot(), "spin");
    ASSERT_TRUE(spin.error.empty()) << spin.error;
    ASSERT_TRUE(spin.frames.count("spin_wheel.png"));
    const FrameRect& wheel = spin.frames.at("spin_wheel.png");
    const double cx = wheel.x + wheel.width / 2.0, cy = wheel.y + wheel.height / 2.0;
    const double radius = wheel.width / 2.0 * 0.3;  // between the hub and the prize pictures
    for (int k = 1; k <= 12; ++k) {
        const double clockwiseFromTop = (30.0 * k - 15) * M_PI / 180;
        const int x = static_cast<int>(cx + radius * std::sin(clockwiseFromTop));
        const int y = static_cast<int>(cy - radius * std::cos(clockwiseFromTop));
        const uint8_t* p = &spin.texture.rgba[(static_cast<std::size_t>(y) * spin.texture.width + x) * 4];
        const bool paysNothing = k == 2 || k == 6 || k == 10;
        // Prize segments are warm (red > blue); the empty ones are bluish.
        EXPECT_EQ(p[2] > p[0], paysNothing) << "segment " << k << " at (" << x << ", " << y << ")";
    }
}

} // namespace
} // namespace assettest
