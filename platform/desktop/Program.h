#pragma once
// One run of the bubble program after its options are parsed: input script, engine, first
// scene, frame loop, screenshot and tree dump. Returns the process exit status.
#include "CommandLine.h"

namespace desktop {

int runProgram(const Options& options);

} // namespace desktop
