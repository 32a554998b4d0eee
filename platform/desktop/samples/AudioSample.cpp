// Audio: the generated background music loops and a generated effect plays every second,
// through the installed audio device. Each effect flashes the pad; the pad stays grey when
// the generated sounds are missing (nothing then plays). Tapping the button stops or restarts
// the music.
#include <string>

#include "engine/AudioDevice.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TouchGroup.h"
#include "samples/Sample.h"

namespace {

using engine::Color4B;

// The generated file for a sound name, "" when it does not exist.
std::string generatedSound(const std::string& name) {
    for (const std::string& file : {"sound/" + name + ".mp3", name + ".mp3"})
        if (engine::FileUtils::getInstance().isFileExist(file)) return file;
    return "";
}

engine::Image solidPicture(int width, int height, Color4B colour) {
    engine::Image image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

// A layer that starts the music on entering and stops it on leaving.
class AudioLayer : public engine::Layer {
public:
    static AudioLayer* create() {
        auto* layer = new AudioLayer();
        return engine::finishCreate(layer, layer->init());
    }

    bool init() override {
        if (!engine::Layer::init()) return false;
        music_ = generatedSound("bggame");
        effect_ = generatedSound("button_click");
        pad_ = engine::ui::Panel::create();
        group_ = engine::ui::TouchGroup::create();
        engine::ui::Button* toggle = engine::ui::Button::create();
        if (!pad_ || !group_ || !toggle) return false;
        const bool playable = !music_.empty() && !effect_.empty();
        pad_->setSize(engine::Size(400, 400));
        pad_->setPosition(engine::Point(120, 400));
        pad_->setBackgroundColor(playable ? kIdle : kSilent);
        group_->addWidget(pad_);

        engine::TextureCache& cache = engine::TextureCache::getInstance();
        if (!cache.textureForKey("sample_audio_button.png"))
            cache.addTexture("sample_audio_button.png", engine::Texture2D::create(solidPicture(240, 90, {90, 200, 250, 255})));
        toggle->loadTextureNormal("sample_audio_button.png");
        toggle->setPosition(engine::Point(320, 250));
        toggle->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::Ended || music_.empty()) return;
            engine::AudioDevice& audio = engine::Audio::device();
            if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic(false);
            else audio.playBackgroundMusic(music_, true);
        });
        group_->addWidget(toggle);
        addChild(group_);
        return true;
    }

    void onEnter() override {
        engine::Layer::onEnter();
        if (music_.empty() || effect_.empty()) return;
        engine::Audio::device().playBackgroundMusic(music_, true);
        schedule("effect", [this](float) {
            engine::Audio::device().playEffect(effect_, false, 1, 0, 1);
            flash_ = 0.25f;
        }, 1.0f);
        scheduleUpdate();
    }

    void onExit() override {
        engine::Audio::device().stopBackgroundMusic(true);
        engine::Layer::onExit();
    }

    void update(float dt) override {
        flash_ -= dt;
        pad_->setBackgroundColor(flash_ > 0 ? kFlash : kIdle);
    }

private:
    AudioLayer() = default;
    static constexpr Color4B kIdle{40, 170, 90, 255};   // sounds found and playing
    static constexpr Color4B kFlash{250, 230, 90, 255}; // an effect just started
    static constexpr Color4B kSilent{90, 90, 90, 255};  // no generated sounds
    std::string music_, effect_;
    engine::ui::Panel* pad_ = nullptr;
    engine::ui::TouchGroup* group_ = nullptr;
    float flash_ = 0;
};

engine::Scene* createAudioScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* background = engine::LayerColor::create(Color4B(16, 18, 30, 255));
    AudioLayer* layer = AudioLayer::create();
    if (!scene || !background || !layer) return nullptr;
    scene->addChild(background);
    scene->addChild(layer);
    return scene;
}

} // namespace

BUBBLE_SAMPLE("audio", "generated background music and a sound effect every second, on the audio device",
              createAudioScene);
