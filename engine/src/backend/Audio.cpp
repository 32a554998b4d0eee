/*
 * Holds the audio device in use, which starts as a RecordingAudioDevice made on first access.
 * install hands the old device to the caller and puts a new RecordingAudioDevice in place of null,
 * so device() has an object to return.
 */
#include "engine/AudioDevice.h"
#include "engine/RecordingAudioDevice.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& installed() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<RecordingAudioDevice>();
    return device;
}

} // namespace

AudioDevice::~AudioDevice() = default;

AudioDevice& Audio::device() { return *installed(); }

std::unique_ptr<AudioDevice> Audio::install(std::unique_ptr<AudioDevice> device) {
    if (!device) device = std::make_unique<RecordingAudioDevice>();
    std::unique_ptr<AudioDevice> old = std::move(installed());
    installed() = std::move(device);
    return old;
}

} // namespace engine
