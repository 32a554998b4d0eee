/*
 * Turns touches into button presses. Menu is a layer whose children are MenuItems: onTouchBegan
 * picks the topmost hit item and retains it in selectedItem_, moves switch its pressed look on and
 * off, and onTouchEnded fires its callback if the finger is still on it. Cancelling or leaving the
 * scene drops the item without firing. Items hold the callback and the enabled and selected flags,
 * from which the sprite variants choose one of up to three images.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Touch.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = new MenuItem();
    return finishCreate(item, item->initWithCallback(std::move(callback)));
}

bool MenuItem::initWithCallback(Callback callback) {
    if (!init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = std::move(callback);
    return true;
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }
void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this); // the callback may remove the item
    // The local copy keeps the running function intact even if callback_ changes during the call.
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const { return boundingBox(); }

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!normal) return nullptr;
    MenuItemSprite* item = new MenuItemSprite();
    return finishCreate(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

// Fills one of the three image slots, given by reference, and removes the old child. An image that
// already has a parent is turned away and the slot stays null: when one node is passed as both
// normal and selected, the second call finds it parented, and a pressed item goes on showing the
// normal image.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot, true);
    slot = nullptr;
    if (!image || image->getParent()) return;
    image->setAnchorPoint(Point(0, 0));
    image->setPosition(Point(0, 0));
    addChild(image);
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Hit testing uses this size, so the touch area follows the normal image whichever image is
    // shown.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

// Disabled wins over pressed. A state whose own image is absent falls back to the normal one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) return nullptr;
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    MenuItemImage* item = new MenuItemImage();
    return finishCreate(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

Menu* Menu::create() {
    Menu* menu = new Menu();
    return finishCreate(menu, menu->init());
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    // Puts the menu's origin at the centre: for a 480x320 view the position is (240, 160), and as
    // Layer::init ignores the anchor, an item at (0, 0) sits in the middle.
    setPosition(Point(visible.width / 2, visible.height / 2));
    setTouchPriority(kDefaultPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::addChild(Node* child, int zOrder, int tag) {
    // Null and non-item children are dropped silently, which is what lets itemForTouch use
    // static_cast.
    if (dynamic_cast<MenuItem*>(child)) Layer::addChild(child, zOrder, tag);
}

// Stacks the children downwards in child order, centred on the menu's origin. Starting at -padding
// cancels the gap after the last item: heights 40 and 20 with padding 10 give 70, so y starts at
// 35 and the centres land at 15 and -25. This relies on items keeping their centre anchor.
void Menu::alignItemsVertically(float padding) {
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Point(0, y - h / 2));
        y -= h + padding;
    }
}

// The same scheme from left to right: widths 60 and 40 with padding 10 give 110, so x starts at
// -55 and the centres land at -25 and 35.
void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Point(x + w / 2, 0));
        x += w + padding;
    }
}

namespace {

bool visibleUpToRoot(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool touchHits(const MenuItem* item, const Touch* touch) {
    // Testing in the item's own space takes rotation and scale into account: an item 50 wide at
    // scale 2 accepts touches across 100 units of its parent.
    const Point local = item->convertTouchToNodeSpace(touch);
    const Size size = item->getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Children are kept in draw order, so walking backwards meets the one on top first. Hidden or
    // disabled items let the touch through to those below.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = static_cast<MenuItem*>(*it); // only items are accepted as children
        if (item->isVisible() && item->isEnabled() && touchHits(item, touch)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || selectedItem_ || !visibleUpToRoot(this)) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    // Keeps the item alive if it leaves the menu during the press.
    item->retain();
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!selectedItem_) return;
    // Only the item the touch began on can fire; it looks pressed while the finger is on it.
    const bool inside = itemForTouch(touch) == selectedItem_;
    if (inside && !selectedItem_->isSelected())
        selectedItem_->selected();
    else if (!inside && selectedItem_->isSelected())
        selectedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (!selectedItem_) return;
    RefPtr<MenuItem> item = selectedItem_;
    const bool inside = itemForTouch(touch) == item.get();
    // Clears the press before the callback runs, so a callback that removes the menu finds
    // selectedItem_ already null in onExit. The local RefPtr keeps the item alive past this
    // release.
    releaseSelected();
    if (inside && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch*) { releaseSelected(); }

void Menu::releaseSelected() {
    MenuItem* item = selectedItem_;
    if (!item) return;
    selectedItem_ = nullptr;
    item->unselected();
    item->release();
}

void Menu::onExit() {
    // A press left in selectedItem_ would make onTouchBegan refuse touches after the menu enters
    // again.
    releaseSelected();
    Layer::onExit();
}

} // namespace engine
