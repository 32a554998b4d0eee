// assetgen --preview-game FILE: a game screen of world 1 (640 × 1136) put together from the
// generated files at the positions the game screen uses, so the art can be judged in place.
#include <string>

#include "Board/BoardGeometry.h"
#include "Generator.h"
#include "art/Backgrounds.h"
#include "core/Files.h"
#include "core/Picture.h"
#include "core/SheetReader.h"
#include "core/Text.h"

namespace assetgen {
namespace {

constexpr double W = kScreenWidth, H = kScreenHeight;

bool pastePicture(cairo_t* cr, const std::string& path, double x, double y, double anchorX, double anchorY) {
    std::string bytes;
    Picture picture = readFile(path, bytes) ? Picture::fromPng(bytes) : Picture(0, 0);
    if (picture.width() == 0) return false;
    cairo_set_source_surface(cr, picture.surface(), x - anchorX * picture.width(), H - y - (1 - anchorY) * picture.height());
    cairo_paint(cr);
    return true;
}

// Digits of a character map ('.' first, 40 × 44 cells) drawn left to right from (x, y), y up.
void drawDigits(cairo_t* cr, const Picture& map, const std::string& text, double x, double y, double scale) {
    for (char c : text) {
        const int cell = c - '.';
        cairo_save(cr);
        cairo_translate(cr, x, H - y - 22 * scale);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, 40, 44);
        cairo_clip(cr);
        cairo_set_source_surface(cr, map.surface(), -40.0 * cell, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        x += 40 * scale;
    }
}

bool drawBoard(cairo_t* cr, const FrameAtlas& atlas, double rowZeroY) {
    // A small level: five colours in bands, with a few special bubbles.
    static const char* rows[] = {"6699446688", "699448866", "1133554422", "133554422", "77E1A2W5I7", "7CM1K2577"};
    bool ok = true;
    for (int r = 0; r < 6; ++r) {
        const std::string row = rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            const double x = (r % 2 ? 80 : 50) + 60.0 * static_cast<double>(c), y = rowZeroY - 54.0 * r;
            std::string body;
            switch (row[c]) {
            case 'E': body = "bubbles_shandian.png"; break;
            case 'A': body = "bubbles_baida.png"; break;
            case 'W': body = "bubbles_wood.png"; break;
            case 'I': body = "bubbles_jinbi.png"; break;
            case 'C': body = "bubbles_0.png"; break;
            case 'M': body = "boss1_0.png"; break;
            case 'K': body = "boss2_0.png"; break;
            default: body = std::string("bubbles_") + row[c] + ".png"; break;
            }
            ok = ok && atlas.draw(cr, H, "bubbleBg.png", x, y) && atlas.draw(cr, H, body, x, y);
        }
    }
    return ok;
}

bool writeGamePreview(const std::string& file, const std::string& outRoot) {
    FrameAtlas atlas;
    if (!atlas.load(outRoot + "/packer", {"bubbles", "game", "bubblesen", "gamecoverother"})) return false;
    std::string bytes;
    Picture scoreDigits = readFile(outRoot + "/animation/combo_score.png", bytes) ? Picture::fromPng(bytes) : Picture(0, 0);
    std::string jpeg;
    if (scoreDigits.width() == 0 || !readFile(outRoot + "/screen/bg_skin_scene1.jpg", jpeg)) return false;

    Picture screen(kScreenWidth, kScreenHeight);
    cairo_t* cr = screen.cr();
    // The world's background is centred 25 above the middle of the screen.
    Picture background = Picture::fromJpeg(jpeg);
    cairo_set_source_surface(cr, background.surface(), (W - background.width()) / 2, (H - background.height()) / 2 - 25);
    cairo_paint(cr);

    // Drawn in the game screen's z order: the arrow (1), the bubbles (2), the ceiling (3), the
    // bars and captions (4), the shots-left badge (7, 8). The ceiling rests at h - 90.
    const double levelStartY = H - 90;
    bool ok = atlas.draw(cr, H, "guangshu.png", W / 2, board::kLauncherY, 0.5, 0);
    ok = ok && drawBoard(cr, atlas, levelStartY);
    ok = ok && atlas.draw(cr, H, "bubbleBg.png", W / 2, board::kLauncherY) &&
               atlas.draw(cr, H, "bubbles_9.png", W / 2, board::kLauncherY);
    ok = ok && atlas.draw(cr, H, "bubbleBg.png", W / 2 + board::kNextOffsetX, board::kNextY) &&
               atlas.draw(cr, H, "bubbles_4.png", W / 2 + board::kNextOffsetX, board::kNextY);
    cairo_rectangle(cr, 0, 0, W, H - (levelStartY + 30));
    cairo_set_source_rgb(cr, 12 / 255.0, 0, 66 / 255.0);
    cairo_fill(cr);
    ok = ok && atlas.draw(cr, H, "bgMoveDownLine.png", W / 2, levelStartY + 15, 0.5, 0);
    ok = ok && atlas.draw(cr, H, "bg_bottom.png", 0, 0, 0, 0);
    ok = ok && pastePicture(cr, outRoot + "/screen/bg_top_ip5.png", 0, H, 0, 1);
    const double captionY = H - 30;
    ok = ok && atlas.draw(cr, H, "charStage.png", 25, captionY, 0, 0.5) && atlas.draw(cr, H, "charScore.png", 285, captionY, 0, 0.5);
    const SheetFrame* stage = atlas.find("charStage.png");
    const SheetFrame* score = atlas.find("charScore.png");
    if (stage && score) {
        drawDigits(cr, scoreDigits, "12", 25 + stage->w + 5, captionY, 0.6);
        drawDigits(cr, scoreDigits, "4250", 285 + score->w + 5, captionY, 0.6);
    }
    const SheetFrame* pause = atlas.find("btnPause.png");
    ok = ok && pause && atlas.draw(cr, H, "btnPause.png", W - pause->w / 2.0 - 10, captionY - 4);
    ok = ok && atlas.draw(cr, H, "icoCoin.png", W / 2 - 250, 175) && atlas.draw(cr, H, "btn_up.png", W / 2 + 270, 175);
    // The coin balance "x%d" under the coin (the game draws it with "en_number2.fnt" at 0.8).
    TextStyle coins;
    coins.size = 26;
    coins.fill = rgb255(255, 236, 150);
    coins.outline = rgb255(60, 30, 0);
    coins.outlineWidth = 3;
    drawText(cr, "x1250", coins, W / 2 - 250, H - 128);
    ok = ok && atlas.draw(cr, H, "prop2.png", W / 2 + 170, 145);
    ok = ok && atlas.draw(cr, H, "bg_number.png", W / 2 - 227, 270);
    cairo_push_group(cr);
    drawDigits(cr, scoreDigits, "8", W / 2 - 227 - 16, 270, 0.8);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 30 / 255.0); // the count is drawn faint over its badge
    ok = ok && atlas.draw(cr, H, "combo.png", 220, 620) && atlas.draw(cr, H, "nice.png", 400, 540);
    return ok && writeFile(file, screen.png());
}

} // namespace
} // namespace assetgen

ASSETGEN_COMMAND("--preview-game", assetgen::writeGamePreview);
