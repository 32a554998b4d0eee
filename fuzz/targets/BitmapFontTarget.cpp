// Bitmap fonts (.fnt): a font the parser accepts is usable: a line height, a page of a sane
// size with a file, at least one glyph, every glyph inside the page.
#include "FuzzTarget.h"
#include "engine/BMFont.h"

namespace {

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    engine::BMFontData font;
    std::string error;
    if (!engine::parseBMFont(fuzz::text(data, size), font, &error)) {
        FUZZ_EXPECT(!error.empty());
        return;
    }
    FUZZ_EXPECT(font.lineHeight > 0);
    FUZZ_EXPECT(font.pageWidth > 0 && font.pageWidth <= 16384);
    FUZZ_EXPECT(font.pageHeight > 0 && font.pageHeight <= 16384);
    FUZZ_EXPECT(!font.pageFile.empty());
    FUZZ_EXPECT(!font.glyphs.empty());
    for (const auto& [codePoint, glyph] : font.glyphs) {
        FUZZ_EXPECT(codePoint <= 0x10FFFF);
        const engine::Rect& r = glyph.rect;
        FUZZ_EXPECT(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0);
        FUZZ_EXPECT(r.origin.x + r.size.width <= static_cast<float>(font.pageWidth));
        FUZZ_EXPECT(r.origin.y + r.size.height <= static_cast<float>(font.pageHeight));
    }
}

} // namespace

BUBBLE_FUZZ_TARGET(bitmap_font, setUp, run)
