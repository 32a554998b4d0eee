/*
 * Passes flushes to the page's script, on request or after commits.
 */
#include "SaveStorage.h"

#include <emscripten.h>

#include "engine/FileUtils.h"

namespace web {

void flushSaves() { EM_ASM(Module.saves.flush()); }

void flushSavesAfterEveryCommit() { engine::setFileCommitListener(flushSaves); }

} // namespace web
