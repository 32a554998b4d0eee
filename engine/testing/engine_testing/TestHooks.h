#pragma once
// Hooks for the engine's own tests and the test harnesses; the game never includes this header
// (it is on the include path of the `engine_testing` target only). engine::resetState() puts
// every hook back to its default.

namespace engine::hooks {

// Makes steps of writeFileAtomically and writeFilesAsOneCommit fail as a full disk or a crash
// would. Tests set the fields and clear them again (or call engine::resetState()).
struct FileWriteFaults {
    bool failWrite = false;    // writing the data fails halfway (the temporary file is partial)
    bool failRename = false;   // the final rename fails (the temporary file is complete)
    int writesBeforeFault = 0; // armed faults spare this many writes first (counted down)
    // A commit of several files stops after this many of its steps, leaving its files behind
    // as a killed process would; -1 lets every commit run to the end.
    int crashAfterCommitSteps = -1;
};
FileWriteFaults& fileWriteFaults();

// Whether log lines also go to stderr (true by default; fuzzers turn it off, since damaged
// input logs a line per attempt); returns the old value.
bool setLogEcho(bool echo);

// Whether a failed ENGINE_CHECK aborts in this build (true in the dev and sanitizer builds).
bool checksAbortByDefault();
// Overrides it, so a test can see the logged line and the caller's refusal; returns the old value.
bool setChecksAbort(bool abort);

} // namespace engine::hooks
