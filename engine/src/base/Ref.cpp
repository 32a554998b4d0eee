#include "engine/Ref.h"

#include <atomic>

#include "engine/AutoreleasePool.h"

namespace engine {
namespace {

// Relaxed: only the totals matter, read while no other thread creates objects.
std::atomic<std::size_t> liveRefs{0};

} // namespace

Ref::Ref() { liveRefs.fetch_add(1, std::memory_order_relaxed); }

Ref::~Ref() { liveRefs.fetch_sub(1, std::memory_order_relaxed); }

std::size_t liveRefCount() { return liveRefs.load(std::memory_order_relaxed); }

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
