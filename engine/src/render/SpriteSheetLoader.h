#pragma once
// Reads sprite sheets (".plist" with "frames" and "metadata") into the sprite-frame cache.
#include <string>

#include "engine/Geometry.h"

namespace engine {

class SpriteFrameCache;

// The loader installed in the cache by registerMediaCodecs(); the key layout is in
// docs/formats.md. False (with a log line) when the sheet, its texture or its frame table is
// missing; frames with bad entries are skipped, each with a log line.
bool loadSpriteSheet(SpriteFrameCache& cache, const std::string& sheetName);

// The sheet's text forms: "{x,y}" and "{{x,y},{w,h}}", blanks allowed. False on anything else.
bool parsePointText(const std::string& text, Point& out);
bool parseRectText(const std::string& text, Rect& out);

} // namespace engine
