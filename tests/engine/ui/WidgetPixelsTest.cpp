// Widgets drawn for real by the SDL device offscreen, read back pixel by pixel: panel colours,
// pictures, and the scroll view's clipping.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/SdlRenderDevice.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Swaps the headless device for a hidden SDL window, so that a stepped frame leaves real pixels to
// read back.
class WidgetPixelsTest : public UiTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up resets the director and installs the headless device,
        // which the SDL device then replaces.
        UiTest::SetUp();
        SdlDeviceOptions options;
        options.frameWidth = 640;
        options.frameHeight = 960;
        options.hidden = true;
        auto device = SdlRenderDevice::create(options);
        // A fatal failure here also keeps the test body from running without a usable device.
        ASSERT_NE(device, nullptr);
        Director::getInstance()->setRenderDevice(std::move(device));
    }

    // The pixel at a design point (the frame maps one design unit to one pixel, y flipped).
    Color4B pixelAt(const Image& frame, int x, int y) const {
        // Image rows run from the top and hold four bytes a pixel. Design point (50, 50) is row
        // 909, so its index is (909 * 640 + 50) * 4 = 2327240. There is no range check: x must be
        // in 0..639 and y in 0..959.
        const std::size_t i = (static_cast<std::size_t>(960 - 1 - y) * 640 + x) * 4;
        return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
    }

    Image drawFrame() {
        // Changes to widgets show up in the pixels only after a frame has been drawn.
        step();
        Image frame;
        EXPECT_TRUE(Director::getInstance()->getRenderDevice()->readPixels(frame));
        // pixelAt counts on exactly this size for its row length and its flip.
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 960);
        return frame;
    }
};

// Allows each channel to differ by 3 to absorb rounding in the renderer. Alpha is not compared.
void expectColour(Color4B actual, Color4B expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

TEST_F(WidgetPixelsTest, PanelsPicturesAndTheScrollWindowShowWhereTheyShould) {
    // The blue panel fills the whole frame, so blue at a point proves that nothing else was drawn
    // there.
    Panel* background = Panel::create();
    background->setSize(Size(640, 960));
    background->setBackgroundColor({20, 40, 160, 255});
    group->addWidget(background);

    makePicture("green.png", 60, 40, {0, 220, 0, 255});
    ImageView* image = ImageView::create();
    image->loadTexture("green.png");
    image->setPosition(Point(550, 800)); // x 520..580, y 780..820
    background->addChild(image);

    ScrollView* view = ScrollView::create();
    view->setSize(Size(300, 200)); // x 100..400, y 100..300
    view->setPosition(Point(100, 100));
    view->setInnerContainerSize(Size(300, 900));
    Panel* content = Panel::create();
    content->setSize(Size(300, 900));
    content->setBackgroundColor({230, 30, 30, 255});
    // The content starts aligned to the window's top, at an inner y of 200 - 900 = -700. It
    // therefore spans world y -600..300, of which the window shows 100..300.
    view->addChild(content);
    background->addChild(view);

    Image frame = drawFrame();
    expectColour(pixelAt(frame, 50, 50), {20, 40, 160, 255}, "panel colour");
    expectColour(pixelAt(frame, 550, 800), {0, 220, 0, 255}, "image view");
    expectColour(pixelAt(frame, 510, 800), {20, 40, 160, 255}, "beside the image");
    expectColour(pixelAt(frame, 250, 200), {230, 30, 30, 255}, "content inside the window");
    // The content's top edge is the window's top (y 300); the rest hangs below the window.
    expectColour(pixelAt(frame, 250, 320), {20, 40, 160, 255}, "above the content");
    expectColour(pixelAt(frame, 250, 80), {20, 40, 160, 255}, "content below the window is cut");
    expectColour(pixelAt(frame, 420, 200), {20, 40, 160, 255}, "right of the window");

    // Point (250, 80) lies within the content's span but below the window, so it turns red once
    // clipping is off.
    view->setClippingEnabled(false);
    frame = drawFrame();
    expectColour(pixelAt(frame, 250, 80), {230, 30, 30, 255}, "without clipping the content shows");
}

} // namespace
