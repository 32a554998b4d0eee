#pragma once
// Runs actions on their target nodes every frame. Actions are retained while they run; targets
// are not (a node stops its actions in cleanup and drops them on destruction). An action that
// ends or is removed gets stop() (a shake puts its target back). Adding and removing actions
// from inside an action's callback is safe; a newly added action first advances in the next
// tick. Main thread only.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace engine {

class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` (startWithTarget is called now).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // For a target being destroyed: its actions are dropped without stop(), which could reach
    // the half-destroyed node.
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every running action by dt seconds; finished actions are stopped and dropped.
    void update(float dt);

private:
    struct Entry {
        RefPtr<Action> action;
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        uint64_t tick = 0; // tick in which it was added
    };
    // Marks the entries and then stops their actions (stop() may add or remove actions).
    void removeWhere(const std::function<bool(const Entry&)>& match, bool firstOnly);
    void compact();
    void markRemoved(Entry& entry);
    bool hasEntries(const Node* target) const { return live_.find(target) != live_.end(); }

    std::vector<Entry> entries_;
    // Entries not yet removed, by target: a scene entering pauses or resumes every node, and
    // most nodes run no action.
    std::unordered_map<const Node*, std::size_t> live_;
    uint64_t tick_ = 0;
    int updating_ = 0;
};

} // namespace engine
