#pragma once
// A reference-counted object that records its destruction, and can run an action then.
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

class Tracked : public engine::Ref {
public:
    explicit Tracked(std::vector<std::string>* destroyed, std::string name = "")
        : destroyed_(destroyed), name_(std::move(name)) {}
    ~Tracked() override {
        destroyed_->push_back(name_);
        if (onDestroy) onDestroy();
    }
    std::function<void()> onDestroy;

    // A new object whose creator's reference is handed to the current pool.
    static Tracked* create(std::vector<std::string>* destroyed, std::string name) {
        auto* t = new Tracked(destroyed, std::move(name));
        t->autorelease();
        return t;
    }

private:
    std::vector<std::string>* destroyed_;
    std::string name_;
};
