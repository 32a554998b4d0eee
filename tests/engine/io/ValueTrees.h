#pragma once
// Terse builders for value trees and a comparison that names the first difference
// (types, values and dictionary key order).
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Values.h"

namespace trees {

inline engine::Ref* str(const std::string& s) { return engine::String::create(s); }
inline engine::Ref* integer(int v) { return engine::Integer::create(v); }
inline engine::Ref* real(double v) { return engine::Float::create(v); }
inline engine::Ref* boolean(bool v) { return engine::Bool::create(v); }

inline engine::Array* arr(std::initializer_list<engine::Ref*> items) {
    auto* a = engine::Array::create();
    for (engine::Ref* item : items) a->addObject(item);
    return a;
}

inline engine::Dictionary* dict(std::initializer_list<std::pair<std::string, engine::Ref*>> entries) {
    auto* d = engine::Dictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

// "" when equal, else where and how they differ.
std::string difference(const engine::Ref* got, const engine::Ref* want, const std::string& where = "root");

// The trees of plist_peer.py: TREE, and TREE_WITH_CR when `withCarriageReturns`.
engine::Dictionary* peerTree(bool withCarriageReturns);

} // namespace trees
