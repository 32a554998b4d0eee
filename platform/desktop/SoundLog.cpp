/*
 * Wraps another audio device, notes names on the way through and lets the wrapped device do the
 * playing. The newest log made is the one current() returns.
 */
#include "SoundLog.h"

namespace desktop {
namespace {

SoundLog* installed = nullptr;

std::string withoutEnding(const std::string& file) {
    const std::string ending = ".mp3";
    // The name must be longer than the ending: "pop.mp3" becomes "pop", but ".mp3" alone is kept.
    if (file.size() > ending.size() && file.compare(file.size() - ending.size(), ending.size(), ending) == 0)
        return file.substr(0, file.size() - ending.size());
    return file;
}

} // namespace

SoundLog::SoundLog(std::unique_ptr<engine::AudioDevice> inner) : inner_(std::move(inner)) { installed = this; }

SoundLog::~SoundLog() {
    // A log made later may have taken the place, and it must stay installed.
    if (installed == this) installed = nullptr;
}

SoundLog* SoundLog::current() { return installed; }

std::string SoundLog::music() const { return musicPlaying_ ? music_ : std::string(); }

unsigned SoundLog::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    effects_.push_back(withoutEnding(file));
    return inner_->playEffect(file, loop, pitch, pan, gain);
}

void SoundLog::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = withoutEnding(file);
    musicPlaying_ = true;
    inner_->playBackgroundMusic(file, loop);
}

void SoundLog::stopBackgroundMusic(bool release) {
    musicPlaying_ = false;
    inner_->stopBackgroundMusic(release);
}

// Leaves musicPlaying_ set, so music() still names a paused track; stopping is what clears it.
void SoundLog::pauseBackgroundMusic() { inner_->pauseBackgroundMusic(); }

void SoundLog::resumeBackgroundMusic() { inner_->resumeBackgroundMusic(); }

} // namespace desktop
