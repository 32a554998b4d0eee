#pragma once
// Menus of tappable items. A menu takes touches at its priority (default kDefaultPriority,
// before ordinary layers) and swallows them; an item's callback runs when a touch began on it
// and ended on it. While pressed an item shows its selected image.
#include <functional>
#include <initializer_list>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected();   // pressed
    virtual void unselected(); // released or moved away
    // Runs the callback with this item as the sender.
    virtual void activate();
    // The item's rectangle in its parent's space (its bounding box).
    Rect rect() const;

protected:
    MenuItem() = default;
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item drawn by up to three images: normal, selected (while pressed) and disabled. Missing
// selected/disabled images fall back to the normal one.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* normal_ = nullptr; // children of the item
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

// A MenuItemSprite whose images are sprites made from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture is missing; empty names mean "no such image".
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);

protected:
    MenuItemImage() = default;
};

class Menu : public Layer {
public:
    static constexpr int kDefaultPriority = -128;

    // Items become children; the menu sits at the centre of the visible area, anchor-free.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    bool init() override;

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override; // only MenuItems
    // Whole menu on or off for touches (items keep their own enabled flags).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Lays the items out in a column / row, centred on the menu's origin; padding in design units.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;

protected:
    Menu() = default;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    void releaseSelected();

    bool enabled_ = true;
    MenuItem* selectedItem_ = nullptr; // retained while pressed
};

} // namespace engine
