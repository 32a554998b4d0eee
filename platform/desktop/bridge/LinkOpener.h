#pragma once
// Opening links outside the game on the desktop: the system's opener program (xdg-open) is
// started directly with the link as its one argument, never through a shell, so a hostile
// link cannot run a command.
#include <sys/types.h>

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
// Starts the opener with `target`; returns its process id, or -1 when it could not start.
pid_t spawnOpener(const std::string& target);
// Starts the opener and reaps it in the background; false when it could not start.
bool openInBackground(const std::string& target);
// The opener program, searched on PATH ("xdg-open" unless changed; tests point it elsewhere).
void setOpenerProgram(const std::string& program);

} // namespace desktop
