/*
 * Collects the state of the running game into one JSON object held in a string, and can write that
 * string to a file. A small chained writer places the commas; the functions after it add the
 * scene's children, the board and the counters. Session and profile come from their shared banks,
 * the board from the running GamePlayLayer and the sounds from the current SoundLog. The writer
 * does not check nesting, so each open() needs its own close() with the matching bracket.
 */
#include "GameStateDump.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <typeinfo>

#include <cxxabi.h>

#include "Common/SceneTags.h"
#include "Common/VariableBank.h"
#include "Common/VariableCell.h"
#include "Game/GamePlayLayer.h"
#include "SoundLog.h"
#include "TreeDump.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

// A small JSON writer: objects keep the order their keys are written in.
class Json {
public:
    // The name is written without escaping, so keys must be plain literals. Setting fresh_ stops
    // the value after the colon from getting a comma.
    Json& key(const char* k) {
        comma();
        out_ += '"';
        out_ += k;
        out_ += "\":";
        fresh_ = true;
        return *this;
    }
    Json& value(long v) { return raw(std::to_string(v)); }
    Json& value(int v) { return raw(std::to_string(v)); }
    Json& value(bool v) { return raw(v ? "true" : "false"); }
    Json& value(float v) { return value(static_cast<double>(v)); }
    Json& value(double v) {
        // JSON has no form for NaN or infinity, so they become null. Other numbers get four
        // decimals: 1.5 is written as 1.5000.
        if (!std::isfinite(v)) return raw("null");
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", v);
        return raw(text);
    }
    Json& text(const std::string& s) {
        std::string q = "\"";
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') q += '\\', q += static_cast<char>(c);
            else if (c < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                q += esc;
            } else q += static_cast<char>(c);
        }
        return raw(q + "\"");
    }
    Json& null() { return raw("null"); }
    // A value that is JSON text already (the node tree).
    Json& json(std::string text) {
        while (!text.empty() && text.back() == '\n') text.pop_back();
        // The newlines at the end are gone by now, so the next comma or bracket follows the text
        // directly.
        return raw(text);
    }
    // The bracket itself may need a comma before it, but the first item inside must not have one.
    // So open('['), value(1), value(2), close(']') gives [1,2].
    Json& open(char bracket) {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    // Clears fresh_ even for an empty container, so that whatever follows "[]" is set off by a
    // comma.
    Json& close(char bracket) {
        out_ += bracket;
        fresh_ = false;
        return *this;
    }
    const std::string& str() const { return out_; }

private:
    // Numbers, booleans, strings, null and ready JSON all end up here, so the comma rule is
    // applied in one place.
    Json& raw(const std::string& s) {
        comma();
        out_ += s;
        fresh_ = false;
        return *this;
    }
    void comma() {
        if (!fresh_ && !out_.empty()) out_ += ',';
        fresh_ = false;
    }
    std::string out_;
    // True at the start and right after a key or an opening bracket: the next item takes no comma.
    bool fresh_ = true;
};

// Gives the class of the object itself, not of the pointer, without its namespaces: a::b::C
// becomes C. The node must not be null.
std::string className(const engine::Node* node) {
    int status = 0;
    const char* mangled = typeid(*node).name();
    // The demangled text is allocated with malloc and belongs to the caller, hence the free below,
    // which accepts null. If demangling fails, the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Writes each bubble as [row, column, kind, state, x, y]. Empty cells are left out, so a reader
// must place bubbles by the row and column given, not by their position in the list. The grid is
// passed as a pointer to its first row, which lets the board and the stock share this function
// with different row counts.
void writeBubbles(Json& j, BubbleSprite* const (*grid)[GamePlayLayer::kColumns], int rows) {
    j.open('[');
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c) {
            const BubbleSprite* b = grid[r][c];
            if (!b) continue;
            j.open('[').value(r).value(c).value(static_cast<int>(b->getKind())).value(static_cast<int>(b->getState()));
            j.value(b->getPositionX()).value(b->getPositionY()).close(']');
        }
    j.close(']');
}

void writeKind(Json& j, const BubbleSprite* b) {
    if (b) j.value(static_cast<int>(b->getKind()));
    else j.null();
}

// Writes null when no game is running, so the "game" key is present either way.
void writeGame(Json& j, GamePlayLayer* game) {
    if (!game) {
        j.null();
        return;
    }
    j.open('{');
    // writeBubbles and writeKind return nothing and cannot be chained; the comma operator keeps
    // each key and its value in one statement, the key first.
    j.key("board"), writeBubbles(j, game->board, GamePlayLayer::kBoardRows);
    j.key("stock"), writeBubbles(j, game->stockRows, GamePlayLayer::kStockRows);
    j.key("current"), writeKind(j, game->currentBubble);
    j.key("next"), writeKind(j, game->nextBubble);
    j.key("shot");
    // A shot is an object while there is a shot bubble and null otherwise; isShotFlying below is a
    // separate flag.
    if (game->shotBubble) {
        j.open('{').key("kind").value(static_cast<int>(game->shotBubble->getKind()));
        j.key("x").value(game->shotBubble->getPositionX()).key("y").value(game->shotBubble->getPositionY());
        j.key("angle").value(game->shotBubble->shotAngle).close('}');
    } else {
        j.null();
    }
    j.key("aimAngle").value(game->aimAngle);
    j.key("shotCount").value(game->shotCount);
    j.key("shotsPerAdvance").value(game->shotsPerAdvance);
    j.key("shotsSinceAdvance").value(game->shotsSinceAdvance);
    j.key("isShotFlying").value(game->isShotFlying);
    j.key("isReloading").value(game->isReloading);
    j.key("isAdvancing").value(game->isAdvancing);
    j.key("advanceLineY").value(game->advanceLineY);
    j.key("visibleRows").value(game->visibleRows);
    j.key("landingRow").value(game->landingRow);
    j.key("landingCol").value(game->landingCol);
    // The sizes are cast because an unsigned size matches none of the value() overloads exactly
    // and the call would be ambiguous.
    j.key("removing").value(static_cast<long>(game->removingBubbles.size()));
    j.key("falling").value(static_cast<long>(game->fallingBubbles.size()));
    j.key("incoming").value(static_cast<long>(game->incomingBubbles.size()));
    j.key("scoreSprites").value(static_cast<long>(game->scoreSprites.size()));
    // Without a danger line sprite the object is still written, as not visible with opacity 0.
    j.key("danger").open('{');
    j.key("visible").value(game->dangerLine && game->dangerLine->isVisible());
    j.key("opacity").value(game->dangerLine ? static_cast<int>(game->dangerLine->getOpacity()) : 0);
    j.key("step").value(game->dangerBlinkStep).close('}');
    // Whether the props are open is read from the tag the button carries at the moment.
    j.key("propsOpen").value(game->propsButton && game->propsButton->getTag() == GameLayerTags::kTagPropsOpen);
    j.key("isDangerBlinking").value(game->isDangerBlinking);
    j.key("easePhase").value(game->easePhase);
    j.close('}');
}

} // namespace

std::string gameStateJson() {
    Json j;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    j.open('{');
    // Only the scene's direct children are listed here, and with no running scene the list is
    // empty; the tree below has its own key.
    j.key("scene").open('[');
    if (scene)
        for (engine::Node* child : scene->getChildren())
            j.open('{').key("class").text(className(child)).key("tag").value(child->getTag()).key("z").value(child->getZOrder()).close('}');
    j.close(']');
    j.key("tree").json(dumpTreeJson(scene));

    VariableCell* s = VariableCell::sharedBank();
    j.key("session").open('{');
    j.key("mode").value(static_cast<int>(s->getCurrentGameMode()));
    j.key("state").value(static_cast<int>(s->getGameState()));
    j.key("level").value(s->getLevel());
    j.key("world").value(s->getCurrentScene());
    j.key("score").value(s->getScoreLevel());
    j.key("combo").value(s->getCombo());
    j.key("levelUp").value(s->getLevelUp());
    j.key("popStarPosY").value(s->getPopStarPosY());
    j.key("levelStartY").value(s->getLevelStartY());
    j.key("levelStageHandleRow").value(s->getLevelStageHandleRow());
    j.key("levelPercent").value(s->getLevelPercent());
    j.key("levelPopNum").value(s->getLevelPopNum());
    j.key("isEnableAimLine").value(s->getIsEnableAimLine());
    j.key("aimLineShootedNum").value(s->getAimLineShootedNum());
    j.key("levelMinY").value(s->getLevelMinY());
    j.key("totalBubbleScore").value(s->getTotalBubbleScore());
    j.key("isContinue").value(s->getIsContinue());
    j.close('}');

    VariableBank* p = VariableBank::sharedBank();
    j.key("profile").open('{');
    j.key("coins").value(p->getCoins());
    j.key("maxLevel").value(p->getMaxLevel());
    j.key("baidaNum").value(p->getBaidaNum());
    j.key("bombNum").value(p->getBombNum());
    j.key("invincibleNum").value(p->getInvincibleNum());
    j.key("lineNum").value(p->getLineNum());
    j.key("highestScore").value(p->getHighestScore());
    j.key("isPlayingGame").value(p->getIsPlayingGame());
    j.key("isPlayingStage").value(p->getIsPlayingStage());
    j.key("isFstMovedown").value(p->getIsFstMovedown());
    j.key("isChangedBubble").value(p->getIsChangedBubble());
    j.close('}');

    j.key("game"), writeGame(j, GamePlayLayer::running());

    j.key("sounds").open('[');
    if (SoundLog* log = SoundLog::current())
        for (const std::string& name : log->effects()) j.text(name);
    j.close(']');
    j.key("music");
    // With no sound log, or with an empty music name, the key is written as null; the list of
    // sounds is then empty or holds just the logged effects.
    const std::string music = SoundLog::current() ? SoundLog::current()->music() : std::string();
    if (music.empty()) j.null();
    else j.text(music);
    j.close('}');
    return j.str() + "\n";
}

bool writeGameState(const std::string& path) {
    // Binary mode keeps line ends the same on every platform, and an older dump at this path is
    // replaced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << gameStateJson();
    // Output is buffered, so a full disk may show only when it is flushed; testing the stream
    // before that could report success too early.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace desktop
