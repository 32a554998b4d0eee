#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// create() functions hand that reference to the current autorelease pool, which the director
// drains after every frame, so an object nobody retained by then is destroyed.

#include <cassert>
#include <cstddef>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one reference. Inline: actions and nodes are retained and released every frame.
    void retain() {
        assert(referenceCount_ > 0);
        ++referenceCount_;
    }
    // Drops one reference; destroys the object when none is left.
    void release() {
        assert(referenceCount_ > 0);
        if (--referenceCount_ == 0) delete this;
    }
    // Moves the caller's reference to the current autorelease pool; returns this.
    Ref* autorelease();
    // Number of references held, including the ones parked in a pool.
    unsigned referenceCount() const { return referenceCount_; }

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

// Reference-counted objects alive now (any thread), and of them the nodes: a long run compares
// them between two moments to find objects that nobody released.
std::size_t liveRefCount();
std::size_t liveNodeCount();

} // namespace engine
