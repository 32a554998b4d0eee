#pragma once
// The game screen's grids seen by the board model: kinds and the bubbles' current centres.
// Each operation of the screen builds this view, asks the model, then moves and animates the
// bubbles by the answer.
#include <vector>

#include "Board/BoardGeneration.h"
#include "Board/BoardGrid.h"
#include "Board/BoardPath.h"
#include "Common/CommonFunction.h"
#include "Common/VariableBank.h"
#include "Game/BubbleSprite.h"
#include "Game/GamePlayLayer.h"

namespace gameview {

// The same point on the screen and on the board.
inline board::Point toBoard(engine::Point p) { return {p.x, p.y}; }
inline engine::Point toScreen(board::Point p) { return {p.x, p.y}; }

// The game's one generator, as the model draws from it.
inline int draw(int a, int b) { return CommonFunction::random(a, b); }

template <int Rows>
board::Board modelOf(BubbleSprite* const (&grid)[Rows][GamePlayLayer::kColumns]) {
    board::Board m(Rows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < GamePlayLayer::kColumns; ++c)
            if (BubbleSprite* b = grid[r][c]) m.set({r, c}, b->getKind(), toBoard(b->getPosition()));
    return m;
}

// The shot's contacts as the model keeps them (a bubble's cell and the segment it was met on).
inline std::vector<board::Contact> modelContacts(const std::vector<CollipeBubbleSprite>& contacts) {
    std::vector<board::Contact> out;
    for (const CollipeBubbleSprite& c : contacts)
        if (c.bubble)
            out.push_back({c.slope, {c.bubble->getGridRow(), c.bubble->getGridCol()}, toBoard(c.point), c.bubble->getTurnBackTimes()});
    return out;
}

// The endless generation parameters of the profile.
inline board::GenerationParams profileParams() {
    VariableBank* p = VariableBank::sharedBank();
    board::GenerationParams g;
    g.bubbleTypeColor = p->getBubbleTypeColor();
    g.probabilitySame = p->getProbabilitySame();
    g.probabilityNoBubble = p->getProbabilityNoBubble();
    g.probabilityBubble = p->getProbabilityBubble();
    g.probabilityEle = p->getProbabilityEle();
    g.probabilityWood = p->getProbabilityWood();
    g.probabilityAir = p->getProbabilityAir();
    g.probabilityCoin = p->getProbabilityCoin();
    g.difficult = p->getDifficult();
    g.useBossNum = p->getUseBossNum();
    return g;
}

inline void storeProfileParams(const board::GenerationParams& g) {
    VariableBank* p = VariableBank::sharedBank();
    p->setBubbleTypeColor(g.bubbleTypeColor);
    p->setProbabilitySame(g.probabilitySame);
    p->setProbabilityNoBubble(g.probabilityNoBubble);
    p->setProbabilityBubble(g.probabilityBubble);
    p->setProbabilityEle(g.probabilityEle);
    p->setProbabilityWood(g.probabilityWood);
    p->setProbabilityAir(g.probabilityAir);
    p->setProbabilityCoin(g.probabilityCoin);
    p->setDifficult(g.difficult);
    p->setUseBossNum(g.useBossNum);
}

} // namespace gameview
