/*
 * Gives the result dialogs a timed slide off the screen and a single call for an interstitial that
 * picks the ad service by session language.
 */
#include "Layers/ResultDialog.h"

#include "BriagePlatform.h"
#include "Common/SceneTags.h"
#include "Game/GamePlayLayer.h"
#include "Layers/LayerSkeleton.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"

namespace layers {

// The move is relative, so it starts from wherever the dialog stands; done follows it in the same
// sequence.
void slideOut(engine::Node* dialog, std::function<void()> done) {
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    dialog->runAction(engine::Sequence::create({engine::MoveBy::create(0.2f, engine::Point(-width, 0)),
                                                engine::CallFunc::create(std::move(done))}));
}

void requestInterstitial(int percent) {
    if (isChineseSession())
        BriagePlatform::addMogoInterintitialAd(percent);
    else
        BriagePlatform::addInterintitialAd(percent);
}

} // namespace layers
