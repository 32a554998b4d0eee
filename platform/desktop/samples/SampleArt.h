#pragma once
// Pictures the samples draw in code, so they work before (and without) the generated assets.
// Each is made once and kept in the texture cache under a "sample-art/" key.
namespace engine {
class Texture2D;
}

namespace samples {

// A white ball, lit from the top left, with a soft edge; `diameter` pixels square.
engine::Texture2D* ballTexture(int diameter);
// A white bar with rounded ends, `width` x `height` pixels.
engine::Texture2D* barTexture(int width, int height);

} // namespace samples
