#pragma once
// Opening links outside the game on the desktop: the system's opener program (xdg-open) is
// started directly with the link as its one argument, never through a shell, so a hostile
// link cannot run a command.
#include <sys/types.h>

#include <functional>
#include <string>

namespace desktop {

// Starts the opener with `target`; returns its process id, or -1 when it could not start.
pid_t spawnOpener(const std::string& target);
// Told, with what the player should see (the address), when a target could not be opened:
// the opener did not start or ended with a failure (no browser, no mail program, no handler for
// the link's scheme). Called on the thread that noticed it: the caller's or the reaper's.
using UnopenedHandler = std::function<void(const std::string& shown)>;
void setUnopenedHandler(UnopenedHandler handler);
// Starts the opener and reaps it in the background; false when it could not start. A failure
// (at the start or at the opener's end) goes to the unopened handler with `shown`.
bool openInBackground(const std::string& target, const std::string& shown);
// The opener program, searched on PATH ("xdg-open" unless changed; tests point it elsewhere).
void setOpenerProgram(const std::string& program);

} // namespace desktop
