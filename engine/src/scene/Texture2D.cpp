/*
 * Holds a picture, or only its size, and uploads it to the render device when handle() is first
 * asked for it. The handle is tied to the device generation it was made under: a new generation
 * makes handle() upload again, and an old handle is no longer destroyed. replaceImage() swaps the
 * picture in place, so pointers to the texture stay valid.
 */
#include "engine/Texture2D.h"

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

Texture2D* Texture2D::create(Image image) {
    if (!image.isValid()) return nullptr;
    return finishCreate(new Texture2D(std::move(image)), true);
}

Texture2D* Texture2D::createSized(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Image size;
    size.width = width;
    size.height = height;
    auto* texture = new Texture2D(std::move(size));
    texture->sizeOnly_ = true;
    return finishCreate(texture, true);
}

Texture2D::Texture2D(Image image) : image_(std::move(image)) {}

Texture2D::~Texture2D() {
    Director* director = Director::getInstance();
    // A handle from an earlier generation means nothing to the present device, so it is left
    // alone.
    if (handle_ && director->getRenderDevice() && uploadGeneration_ == director->getRenderDeviceGeneration())
        director->getRenderDevice()->destroyTexture(handle_);
}

Size Texture2D::getContentSize() const {
    // A picture 200 pixels wide at scale factor 2 measures 100 units.
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(static_cast<float>(image_.width) / scale, static_cast<float>(image_.height) / scale);
}

TextureHandle Texture2D::handle() {
    Director* director = Director::getInstance();
    RenderDevice* device = director->getRenderDevice();
    if (!device || sizeOnly_) return 0;
    // A zero handle also gets here, so a failed upload is tried again at the next call.
    if (uploadGeneration_ != director->getRenderDeviceGeneration() || !handle_) {
        // A device with its own copy: the pixels need not be held twice, not even while they
        // upload (the size stays known; a texture from a file comes back from it when the
        // device is replaced).
        const bool handOver = device->keepsTexturePixels();
        handle_ = handOver ? device->adoptTexture(image_) : device->createTexture(image_);
        uploadGeneration_ = director->getRenderDeviceGeneration();
        // Swapping with an empty vector gives the memory back, which clear() would not.
        if (handle_ && handOver) std::vector<uint8_t>().swap(image_.rgba);
    }
    return handle_;
}

bool Texture2D::replaceImage(Image image) {
    if (!image.isValid()) return false;
    Director* director = Director::getInstance();
    if (handle_ && director->getRenderDevice() && uploadGeneration_ == director->getRenderDeviceGeneration())
        director->getRenderDevice()->destroyTexture(handle_);
    // The zero handle makes the next handle() call upload the new picture.
    handle_ = 0;
    image_ = std::move(image);
    sizeOnly_ = false;
    return true;
}

} // namespace engine
