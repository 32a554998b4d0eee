#pragma once
// The Back and Menu keys, delivered to every registered handler, most recently registered
// (the top-most screen) first. Handlers may register and unregister during delivery: removed
// ones are skipped, added ones get the next key. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class Key { Back, Menu };

class KeyDispatcher {
public:
    // One handler per owner (not retained); adding again replaces it and moves it to the top.
    void addHandler(const void* owner, std::function<void(Key)> handler);
    void removeHandler(const void* owner);
    void removeAllHandlers();
    bool hasHandler(const void* owner) const;

    void dispatch(Key key);

private:
    struct Entry {
        const void* owner = nullptr;
        uint64_t id = 0;
        std::function<void(Key)> handler;
    };
    std::vector<Entry> entries_; // oldest first
    uint64_t nextId_ = 1;
};

} // namespace engine
