#pragma once
// The root of a screen. Its content size is the visible size and it is not shifted by its anchor.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
