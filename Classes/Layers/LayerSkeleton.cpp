/*
 * Holds the shared steps from which the menu screens are built: choosing language versions of
 * resources, borrowing sheets, loading a layout and looking up its widgets, fitting nodes to the
 * window and routing the Back key. A screen loads its sheets before its layout, then binds and
 * fills widgets through look-ups that log a miss and carry on, so one absent widget does not stop
 * the rest. The layout's pointers are plain ones to nodes owned by the scene tree, while the sheet
 * loan does its work on destruction.
 */
#include "Layers/LayerSkeleton.h"

#include <algorithm>
#include <random>

#include "BriagePlatform.h"
#include "Common/LocalizedString.h"
#include "Common/VariableCell.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/LayoutReader.h"

namespace layers {

namespace {

constexpr int kChineseLanguageCode = 1;
constexpr int kJapaneseLanguageCode = 9;

} // namespace

bool isChineseSession() { return VariableCell::sharedBank()->getCurrentLanguage() == kChineseLanguageCode; }

std::string languageSheet(const std::string& base, const std::string& extension) {
    const int language = VariableCell::sharedBank()->getCurrentLanguage();
    if (language == kChineseLanguageCode) return base + "cn";
    // Only the Japanese version is checked for on disk; Chinese is taken to exist. The extension
    // serves the check alone and is not part of the result, which is why languagePicture passes
    // its own and then appends it.
    if (language == kJapaneseLanguageCode && engine::FileUtils::getInstance().isFileExist(base + "jp" + extension))
        return base + "jp";
    return base + "en";
}

std::string languagePicture(const std::string& base, const std::string& extension) {
    return languageSheet(base, extension) + extension;
}

void decodePicturesAhead(const std::vector<std::string>& pictures) {
    if (!engine::Director::getInstance()->getRenderDevice()) return; // nothing is drawn
    for (const std::string& picture : pictures) engine::TextureCache::getInstance().addImageAsync(picture, nullptr);
}

// Works in stages: frames first, then textures by key, and the purge last, once the keyed entries
// have left the cache.
SheetLoan::~SheetLoan() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const Sheet& sheet : sheets_) frames.removeSpriteFramesFromFile(sheet.name + ".plist");
    for (const Sheet& sheet : sheets_)
        if (sheet.dropTexture) textures.removeTextureForKey(sheet.name + ".pvr.ccz");
    for (const std::string& key : extraTextures_) textures.removeTextureForKey(key);
    if (purge_) textures.removeUnusedTextures();
}

bool SheetLoan::load(std::vector<Sheet> sheets) {
    bool all = true;
    for (Sheet& sheet : sheets) {
        // The call stands to the left of && so that it still runs after an earlier sheet has
        // failed. A failed sheet is recorded too, and the destructor treats it like the others.
        all = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.name + ".plist") && all;
        sheets_.push_back(std::move(sheet));
    }
    return all;
}

bool ScreenLayout::load(engine::Node* owner, const std::string& layoutFile, bool modal, int z) {
    // Stored before anything can fail, so that later look-ups can name the layout in their log
    // lines. The group is attached before the layout is read; a failed read therefore leaves an
    // empty group on the owner.
    file_ = layoutFile;
    group_ = engine::ui::TouchGroup::create();
    if (!owner || !group_) return false;
    group_->setModal(modal);
    owner->addChild(group_, z);
    root_ = engine::ui::loadLayout(layoutFile);
    if (!root_) return false;
    group_->addWidget(root_);
    return true;
}

engine::ui::Widget* ScreenLayout::seek(const std::string& name) const {
    return root_ ? engine::ui::seekWidgetByName(root_, name) : nullptr;
}

// A non-null `found` means the name exists but the cast to the wanted kind failed, so the two
// mistakes get different log lines.
void ScreenLayout::reportMissing(const std::string& name, const char* kind, engine::ui::Widget* found) const {
    if (found)
        engine::log("%s: the widget named \"%s\" is not a %s", file_.c_str(), name.c_str(), kind);
    else
        engine::log("%s: no %s named \"%s\"", file_.c_str(), kind, name.c_str());
}

bool ScreenLayout::fillTexts(std::initializer_list<Text> table) const {
    bool all = true;
    for (const Text& row : table) {
        auto* label = find<engine::ui::LabelBMFont>(row.name);
        if (!label) {
            all = false;
            continue;
        }
        // The font file's name is itself looked up in the string table, so it can differ by
        // language just as the text does.
        label->setFntFile(LocalizedString(row.fontKey, nullptr));
        if (row.textKey) label->setText(LocalizedString(row.textKey, nullptr));
    }
    return all;
}

bool ScreenLayout::setText(const std::string& name, const std::string& text) const {
    auto* label = find<engine::ui::LabelBMFont>(name);
    if (label) label->setText(text);
    return label != nullptr;
}

void ScreenLayout::centreRoot() const {
    if (!root_) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root_->setAnchorPoint(engine::Point(0.5f, 0.5f));
    root_->setPosition(engine::Point(visible.width / 2, visible.height / 2));
}

void ScreenLayout::popIn() const {
    if (!root_) return;
    // Grows from 0.6 to 1.06 in 0.15 s, then settles at 1 in 0.08 s.
    root_->setScale(0.6f);
    root_->runAction(engine::Sequence::create({engine::EaseOut::create(engine::ScaleTo::create(0.15f, 1.06f), 2),
                                               engine::ScaleTo::create(0.08f, 1.0f)}));
}

void fitWidth(engine::Node* node, float width, float largest) {
    if (!node) return;
    const float wide = node->getContentSize().width;
    // For a width of 300 and a largest scale of 1, content 400 wide gets 0.75 and content 200 wide
    // stays at 1.
    node->setScale(wide * largest > width && wide > 0 ? width / wide : largest);
}

void coverVisibleArea(engine::Node* backdrop) {
    if (!backdrop) return;
    backdrop->setBackdrop(true); // a wide or tall window's side areas show it
    const engine::Size size = backdrop->getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Point origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    engine::Node* parent = backdrop->getParent();
    // The visible area is given in world coordinates, so the position is converted from the
    // parent's before the two are compared.
    const engine::Point at = parent ? parent->convertToWorldSpace(backdrop->getPosition()) : backdrop->getPosition();
    const engine::Point anchor = backdrop->getAnchorPoint();
    // Each edge of the picture must reach the visible area's edge on its side of the anchor.
    float scale = 1;
    // Divides the distance from the anchor to a window edge by the picture's length on that side.
    // A 960-high picture centred in a 1136-high window needs 568 / 480, about 1.18. A zero part
    // means the anchor lies on that edge of the picture, where scaling cannot help and the
    // division would fail.
    auto need = [&scale](float distance, float part) {
        if (part > 0 && distance > 0) scale = std::max(scale, distance / part);
    };
    need(at.x - origin.x, anchor.x * size.width);
    need(origin.x + visible.width - at.x, (1 - anchor.x) * size.width);
    need(at.y - origin.y, anchor.y * size.height);
    need(origin.y + visible.height - at.y, (1 - anchor.y) * size.height);
    // One scale for both axes keeps the picture's proportions; the larger current scale is a lower
    // limit.
    backdrop->setScale(std::max(scale, std::max(backdrop->getScaleX(), backdrop->getScaleY())));
}

// The table's order is the priority: with two dialogs open, only the one listed first gets the
// key.
bool routeBack(engine::Node* scene, const std::vector<BackRoute>& routes) {
    if (!scene) return false;
    for (const BackRoute& route : routes) {
        if (engine::Node* dialog = scene->getChildByTag(route.tag)) {
            engine::RefPtr<engine::Node> keep(dialog); // the handler may remove it
            route.handler(dialog);
            return true;
        }
    }
    return false;
}

void playClick(Ref* sender) {
    if (sender) BriagePlatform::playSoundEffect("button_click", false, false);
}

engine::Node* runningSceneChild(int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

float looksRandom(float a, float b) {
    // The fixed seed gives the same sequence in every run, shared by all callers.
    static std::mt19937 generator(20140601u);
    // A float holds 24 bits exactly, so the unit stays below 1; converting all 32 bits could round
    // up to it. For a range of 30 to 100, a unit of 0.5 gives 65.
    const float unit = static_cast<float>(generator() >> 8) / 16777216.0f; // 24 bits: [0, 1)
    return a + (b - a) * unit;
}

bool addToRunningScene(engine::Node* dialog, int z, int tag) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || !dialog) return false;
    scene->addChild(dialog, z, tag);
    return true;
}

} // namespace layers
