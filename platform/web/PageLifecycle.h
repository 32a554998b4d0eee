#pragma once
// The page's comings and goings: hidden (another tab, a minimised window, a phone's home
// screen) or left (pagehide), the game's background handler runs (a game in play is saved)
// and the saves are flushed to IndexedDB; shown again, the foreground handler. A change of
// the page's size gives the canvas and the frame that size.
namespace web {

void followPageLifecycle();

} // namespace web
