#pragma once
// Intrusive reference counting. A new object starts with one reference owned by its creator;
// create() functions hand that reference to the current autorelease pool, which the director
// drains after every frame, so an object nobody retained by then is destroyed.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one reference.
    void retain();
    // Drops one reference; destroys the object when none is left.
    void release();
    // Moves the caller's reference to the current autorelease pool; returns this.
    Ref* autorelease();
    // Number of references held, including the ones parked in a pool.
    unsigned referenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

} // namespace engine
