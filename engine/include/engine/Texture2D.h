#pragma once
// A picture uploaded to the render device. Without a device (headless) the picture is kept so
// its pixel size stays known and it can be uploaded later; with one, the pixels are kept as well
// (small games, and tests read them back), unless the device keeps its own copy (the software
// device): then only the size is kept. A run that draws nothing at all knows its pictures by
// their size alone (createSized).
#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/RenderDevice.h"

namespace engine {

class Texture2D : public Ref {
public:
    // A texture from a valid image (handed to the pool), null for an invalid one.
    static Texture2D* create(Image image);
    // A picture known only by its size (positive sides; null otherwise), for a run that never
    // draws: it has no pixels and never uploads (handle() stays 0) until replaceImage.
    static Texture2D* createSized(int width, int height);

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // Size in design units (pixels divided by the content scale factor).
    Size getContentSize() const;
    const Image& image() const { return image_; }
    // The device handle; uploads on first use when a device is installed, 0 otherwise.
    TextureHandle handle();
    // New pixels for this texture (a reload from its file): the old upload is dropped and the
    // new picture uploads on next use. An invalid image changes nothing and returns false.
    bool replaceImage(Image image);

protected:
    explicit Texture2D(Image image);
    ~Texture2D() override;

private:
    Image image_;
    bool sizeOnly_ = false; // no pixels were ever given (createSized)
    TextureHandle handle_ = 0;
    unsigned uploadGeneration_ = 0; // which installed device the handle belongs to
};

} // namespace engine
