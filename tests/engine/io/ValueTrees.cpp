/*
 * Compares two engine value trees node by node and describes the first mismatch in words, and
 * builds a fixed sample tree rich in awkward strings and numbers. The expected side decides which
 * type is checked. Arrays and dictionaries recurse in the expected side's order and lengthen a
 * path such as root["numbers"][2], and the first non-empty answer is passed straight up, so later
 * differences are not looked at.
 */
#include "ValueTrees.h"

#include <cmath>
#include <limits>

namespace trees {

using namespace engine;

namespace {

template <typename T>
const T* as(const Ref* r) { return dynamic_cast<const T*>(r); }

// Null is tested before the casts, so the text can be built for a missing value on either side.
std::string typeName(const Ref* r) {
    if (!r) return "null";
    if (as<String>(r)) return "String \"" + as<String>(r)->text() + "\"";
    if (as<Integer>(r)) return "Integer " + std::to_string(as<Integer>(r)->getValue());
    // std::to_string prints six decimals, so 5e-324 and 0 both read "Float 0.000000" in a message
    // although difference() tells them apart.
    if (as<Float>(r)) return "Float " + std::to_string(as<Float>(r)->getValue());
    if (as<Bool>(r)) return as<Bool>(r)->getValue() ? "Bool true" : "Bool false";
    if (as<Array>(r)) return "Array";
    if (as<Dictionary>(r)) return "Dictionary";
    return "another object";
}

} // namespace

std::string difference(const Ref* got, const Ref* want, const std::string& where) {
    std::string mismatch = where + ": " + typeName(got) + ", expected " + typeName(want);
    // Two nulls count as equal; a null against an object does not. Past this line both pointers
    // can be used.
    if (!got || !want) return got == want ? "" : mismatch;
    if (auto* w = as<String>(want)) return as<String>(got) && as<String>(got)->text() == w->text() ? "" : mismatch;
    // The type is checked before the value, so Integer 1 does not match Float 1.
    if (auto* w = as<Integer>(want)) return as<Integer>(got) && as<Integer>(got)->getValue() == w->getValue() ? "" : mismatch;
    if (auto* w = as<Bool>(want)) return as<Bool>(got) && as<Bool>(got)->getValue() == w->getValue() ? "" : mismatch;
    if (auto* w = as<Float>(want)) {
        auto* g = as<Float>(got);
        if (!g) return mismatch;
        // NaN is unequal even to itself, so an expected NaN has to be matched by a NaN test
        // instead of ==.
        bool same = std::isnan(w->getValue()) ? std::isnan(g->getValue()) : g->getValue() == w->getValue();
        return same ? "" : mismatch;
    }
    if (auto* w = as<Array>(want)) {
        auto* g = as<Array>(got);
        // Equal counts are settled first, which keeps every index of the loop valid in both
        // arrays.
        if (!g || g->count() != w->count()) return mismatch + " (or another count)";
        for (std::size_t i = 0; i < w->count(); ++i) {
            std::string d = difference(g->objectAtIndex(i), w->objectAtIndex(i), where + "[" + std::to_string(i) + "]");
            if (!d.empty()) return d;
        }
        return "";
    }
    if (auto* w = as<Dictionary>(want)) {
        auto* g = as<Dictionary>(got);
        if (!g || g->allKeys() != w->allKeys()) return mismatch + " (or other keys or key order)";
        for (const auto& [key, value] : w->entries()) {
            std::string d = difference(g->objectForKey(key), value.get(), where + "[\"" + key + "\"]");
            if (!d.empty()) return d;
        }
        return "";
    }
    // The expected object is none of the types above, so it counts as a mismatch even when both
    // sides are the same object.
    return mismatch;
}

Dictionary* peerTree(bool withCarriageReturns) {
    // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int.
    // 5e-324 is the smallest positive double.
    Dictionary* tree = dict({
        {"zeta", str("last key first")},
        {"alpha", str("line\nfeed\n")},
        {"  spaced key  ", str("  leading and trailing  ")},
        {"blank", str("   ")},
        {"tabs", str("\t\n\t")},
        {"empty", str("")},
        {"xml <&> chars", str("<tag attr=\"v\">&amp; ]]> 'q'</tag>")},
        {"中文", str("泡泡龙 — 中文字符")},
        {"emoji", str("😀")},
        {"numbers", arr({integer(0), integer(-1), integer(2147483647), integer(-2147483647 - 1), real(0.5),
                         real(-2.25), real(0.1), real(1e300), real(5e-324)})},
        {"flags", arr({boolean(true), boolean(false)})},
        {"nested", dict({{"empty dict", dict({})},
                         {"empty array", arr({})},
                         {"deep", arr({arr({dict({{"k", arr({str("v")})}})})})}})},
        {"", str("empty key")},
    });
    if (withCarriageReturns) {
        const double inf = std::numeric_limits<double>::infinity();
        // Carriage returns stand before a line feed, alone, and at the very end of the text.
        tree->setObject(str("cr\r\nlf\rend\r"), "carriage");
        tree->setObject(arr({real(1.0), real(1.0 / 3), real(1e16), real(inf), real(-inf)}), "more reals");
    }
    return tree;
}

} // namespace trees
