#pragma once
// Reads ".ExportJson" layout files (the format is described in docs/formats.md, "UI layouts")
// into widget trees. A missing, oversized or damaged file, or one that breaks the format, logs
// one line starting with "layout <name>:" and gives null; no widget is half-built.
#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// Files larger than this are refused unread.
constexpr std::size_t kMaxLayoutFileBytes = 4u * 1024u * 1024u;

// The root widget of the layout in a resource file (found through FileUtils), autoreleased.
Widget* loadLayout(const std::string& fileName);
// The same from layout text already in memory; `nameForLog` names it in the log line.
Widget* loadLayoutFromText(const std::string& text, const std::string& nameForLog);

} // namespace engine::ui
