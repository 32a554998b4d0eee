// Property lists: what the reader accepts, the writer writes (or refuses with ""), and what
// the writer wrote reads back to a tree that writes the same text again.
#include "FuzzTarget.h"
#include "engine/AutoreleasePool.h"
#include "engine/Plist.h"

namespace {

void setUp() { fuzz::bootEngine(); }

void run(const uint8_t* data, std::size_t size) {
    engine::AutoreleasePool pool;
    const engine::Ref* root = engine::parsePlist(fuzz::text(data, size));
    if (!root) return;
    const std::string written = engine::writePlist(root);
    if (written.empty()) return;
    const engine::Ref* again = engine::parsePlist(written);
    FUZZ_EXPECT(again != nullptr);
    FUZZ_EXPECT(engine::writePlist(again) == written);
}

} // namespace

BUBBLE_FUZZ_TARGET(plist, setUp, run)
