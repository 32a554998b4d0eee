#pragma once
#include <vector>

namespace engine {

class Ref;

// A pool of references that are released together when the pool drains. Pools form a stack;
// autorelease() goes to the innermost one. The director owns the bottom pool and drains it at
// the end of every frame; a scope may push its own pool (e.g. a test or a loading loop).
class AutoreleasePool {
public:
    AutoreleasePool();  // pushes itself onto the stack
    ~AutoreleasePool(); // drains, then pops itself
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object); // takes over one reference of the caller; null is ignored
    // Releases every pooled reference once. Objects autoreleased while draining go to this
    // pool again and wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

    // Innermost pool; a process-wide bottom pool exists from first use.
    static AutoreleasePool& current();

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
