#pragma once
// The writable directory in a browser: /save, an IndexedDB file system (IDBFS) that the page
// loads before the game starts (see page/bubble-page.js). Files written there reach IndexedDB
// when flushed: after every committed save and when the page is hidden or closed. Only the tab
// that holds the saves' lock flushes, so a second tab of the game never overwrites the first
// one's progress with its own.
namespace web {

constexpr const char* kSaveDirectory = "/save/";

// Flushes after every file commit from now on.
void flushSavesAfterEveryCommit();
// Writes what changed under /save to IndexedDB (queued behind a flush under way).
void flushSaves();

} // namespace web
