#pragma once
// The texts of the links the game opens, for the desktop and the browser alike: which links may
// be opened at all, and the mail subject's filling and encoding.
#include <string>
#include <vector>

namespace desktop {

// Links the game may open for outside callers: http, https and store ("market://") links,
// without spaces or control characters.
bool isOpenableLink(const std::string& link);
// Percent-encodes text for a URL query value (unreserved characters stay).
std::string percentEncode(const std::string& text);
// Fills the "%s" places of a text one by one, literally (the text is never a format).
std::string fillPlaces(std::string text, const std::vector<std::string>& values);

} // namespace desktop
