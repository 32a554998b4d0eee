#pragma once
// Turns a checked layout description into widgets.
#include "engine/ui/Widget.h"
#include "ui/LayoutDescription.h"

namespace engine::ui {

// The widget tree of `description`, autoreleased; null when a widget cannot be created.
Widget* buildWidgetTree(const WidgetDescription& description);

} // namespace engine::ui
