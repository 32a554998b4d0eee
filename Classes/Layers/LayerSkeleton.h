#pragma once
// The skeleton every screen and dialog of the menus follows:
//   1. load its sprite sheets (SheetLoan, released again when the screen is destroyed);
//   2. load its layout into a touch group on the layer (ScreenLayout::load; modal for dialogs);
//   3. bind its widgets from a table of {name, handler} through one checked look-up that logs
//      the missing name and the widget kind it expected (ScreenLayout::bind / find);
//   4. fill its texts from the string table: {name, font key, text key} (ScreenLayout::fillTexts);
//   5. route the Back key through a table of {tag, handler} (routeBack).
// Main thread only.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelAtlas.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"

namespace layers {

using engine::Ref;
using engine::ui::TouchEventType;

// True when the session language is Chinese (the engine's language code 1): the screens then
// pick their "cn" sheets and pictures.
bool isChineseSession();
// `base` + the session language's suffix: "cn" for Chinese, "jp" for Japanese (code 9) when the
// resources hold a "jp" version (`base` + "jp" + `extension`), "en" for every other language
// and for a Japanese session without its own version ("menulayer" -> "menulayerjp").
std::string languageSheet(const std::string& base, const std::string& extension = ".plist");
// A loose picture in the session language: languageSheet(base, extension) + extension
// ("mask2", ".png" -> "mask2jp.png").
std::string languagePicture(const std::string& base, const std::string& extension);
// Starts decoding loose pictures on the texture loader's thread (when frames are drawn at all),
// so that a tip or an explanation made of them later, inside a frame of play, finds them ready.
void decodePicturesAhead(const std::vector<std::string>& pictures);

// The sprite sheets a screen loads when it is built. When the screen is destroyed each sheet
// is released the way the screens share them: the frame cache is asked to drop the sheet by
// its file name (which keeps its frames, so later screens still find them), the textures
// marked for it leave the texture cache by key, and, when asked, unused textures are purged.
class SheetLoan {
public:
    struct Sheet {
        std::string name;        // without ".plist"; the texture is name + ".pvr.ccz"
        bool dropTexture = true; // remove the texture from the cache by key when released
    };

    SheetLoan() = default;
    ~SheetLoan();
    SheetLoan(const SheetLoan&) = delete;
    SheetLoan& operator=(const SheetLoan&) = delete;

    // Adds the sheets' frames in order; false when one could not be loaded (the cache logs it),
    // the others are loaded all the same.
    bool load(std::vector<Sheet> sheets);
    // One more texture key to remove on release (a loose picture the screen used).
    void dropTextureOnRelease(const std::string& key) { extraTextures_.push_back(key); }
    // Purge textures nothing uses once the sheets are released.
    void purgeOnRelease(bool purge) { purge_ = purge; }
    const std::vector<Sheet>& sheets() const { return sheets_; }

private:
    std::vector<Sheet> sheets_;
    std::vector<std::string> extraTextures_;
    bool purge_ = false;
};

// The kind name a failed look-up reports.
template <class W> struct WidgetKind { static constexpr const char* name = "Widget"; };
template <> struct WidgetKind<engine::ui::Button> { static constexpr const char* name = "Button"; };
template <> struct WidgetKind<engine::ui::ImageView> { static constexpr const char* name = "ImageView"; };
template <> struct WidgetKind<engine::ui::Label> { static constexpr const char* name = "Label"; };
template <> struct WidgetKind<engine::ui::LabelAtlas> { static constexpr const char* name = "LabelAtlas"; };
template <> struct WidgetKind<engine::ui::LabelBMFont> { static constexpr const char* name = "LabelBMFont"; };
template <> struct WidgetKind<engine::ui::Panel> { static constexpr const char* name = "Panel"; };
template <> struct WidgetKind<engine::ui::ScrollView> { static constexpr const char* name = "ScrollView"; };
template <> struct WidgetKind<engine::ui::Slider> { static constexpr const char* name = "Slider"; };

// A screen's layout in its touch group, and the checked look-ups into it.
class ScreenLayout {
public:
    // A row of a binding table: the button's name and the screen's handler for it.
    template <class T> struct Binding {
        const char* name;
        void (T::*handler)(Ref* sender, TouchEventType type);
    };
    // A row of a text table: the label's name, the string-table key of its font file and the key
    // of its text (null: the font only, the screen sets a number itself).
    struct Text {
        const char* name;
        const char* fontKey;
        const char* textKey;
    };

    // Adds a new touch group to `owner` at z-order `z` and loads `layoutFile` into it. A dialog's
    // group is modal: a touch that misses its widgets never reaches the screen beneath. False when
    // the group cannot be made or the layout not read (the loader logs why); the screen then
    // stays without widgets and every look-up logs and gives null.
    bool load(engine::Node* owner, const std::string& layoutFile, bool modal, int z = 0);

    engine::ui::TouchGroup* group() const { return group_; }
    engine::ui::Widget* root() const { return root_; }
    const std::string& file() const { return file_; }

    // The widget named `name` of kind W anywhere in the layout (the root included). A missing
    // name, or a widget of another kind, logs "<layout>: no <kind> named "<name>"" and gives null.
    template <class W = engine::ui::Widget> W* find(const std::string& name) const {
        engine::ui::Widget* found = seek(name);
        W* typed = dynamic_cast<W*>(found);
        if (!typed) reportMissing(name, WidgetKind<W>::name, found);
        return typed;
    }

    // Gives each named button its handler, which is called as handler(sender, event) on the
    // screen `self`. True when every button was found (the missing ones are logged).
    template <class T> bool bind(T* self, std::initializer_list<Binding<T>> table) {
        bool all = true;
        for (const Binding<T>& row : table) {
            engine::ui::Button* button = find<engine::ui::Button>(row.name);
            if (!button) {
                all = false;
                continue;
            }
            auto handler = row.handler;
            button->addTouchEventListener([self, handler](Ref* sender, TouchEventType type) { (self->*handler)(sender, type); });
        }
        return all;
    }

    // Sets each named bitmap-font label's font and text from the string table. True when every
    // label was found.
    bool fillTexts(std::initializer_list<Text> table) const;
    // The text of a bitmap-font label (a number the screen computes); false when it is missing.
    bool setText(const std::string& name, const std::string& text) const;

    // Dialogs: the root widget gets anchor (0.5, 0.5) at the centre of the visible area.
    void centreRoot() const;
    // Dialogs: the root grows from 60 % to full size with a short overshoot.
    void popIn() const;

private:
    engine::ui::Widget* seek(const std::string& name) const;
    void reportMissing(const std::string& name, const char* kind, engine::ui::Widget* found) const;

    engine::ui::TouchGroup* group_ = nullptr; // child of the owner
    engine::ui::Widget* root_ = nullptr;      // in the group
    std::string file_;
};

// A row of a Back-key table: when the scene holds a child with `tag`, `handler` runs with it.
struct BackRoute {
    int tag;
    std::function<void(engine::Node* dialog)> handler;
};
// Runs the first route whose tag names a child of `scene` and returns true; false when none
// does (the caller then does its own default).
bool routeBack(engine::Node* scene, const std::vector<BackRoute>& routes);

// Touch handlers act on the ended event only.
inline bool isTouchEnded(TouchEventType type) { return type == TouchEventType::Ended; }
// The click sound a handler plays when a touch (not the Back key) called it.
void playClick(Ref* sender);
// The running scene's child with `tag`, or null.
engine::Node* runningSceneChild(int tag);
// A uniform number in [a, b) for the screens' looks (drifts, particle places, coin flights).
// It comes from a generator of its own, so idling in a menu never changes the boards that the
// game's generator deals later.
float looksRandom(float a, float b);

// Scales a full-screen backdrop up about its anchor point, just enough that it covers the whole
// visible area (which can be taller or wider than the 640 x 960 layouts); never shrinks it. It
// becomes the screen's backdrop, which the side areas of a wider or taller window show.
// Takes the node where it already stands, so call it after the node is placed.
void coverVisibleArea(engine::Node* backdrop);

// Scales `node` to `largest`, or less when its content would then be wider than `width`
// (nothing when it is null).
void fitWidth(engine::Node* node, float width, float largest);

// Adds `dialog` to the running scene with its z-order and tag; false without a running scene
// or a dialog.
bool addToRunningScene(engine::Node* dialog, int z, int tag);

} // namespace layers
