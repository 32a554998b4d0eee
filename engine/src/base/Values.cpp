/*
 * Parses numbers and flags from text, formats text, and implements the reference-counted value
 * objects and containers. Parsing is lenient: it skips leading white space, ignores what follows
 * the number and yields zero when there is none. The create functions return autoreleased objects,
 * while containers hold their elements through RefPtr and hand out plain pointers. Dictionary
 * keeps its entries in a vector in insertion order, with index_ mapping each key to its position,
 * so the two must change together.
 */
#include "engine/Values.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

int textToInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = (*p++ == '-');
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Capping at one above INT_MAX keeps long digit strings from overflowing, yet lets
        // "-2147483648" reach INT_MIN exactly. Without the minus sign the same digits end up as
        // INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

double textToDouble(const std::string& text) {
    // Decimal forms only: hex floats, "inf" and "nan" are not numbers in our files.
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    const char* digits = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    }
    // At least one digit is required, so "-" and "." give 0, while "5." and ".5" pass.
    if (p == digits || (p == digits + 1 && *digits == '.')) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-') ++e;
        // An exponent counts only if a digit follows: "2e+3" is 2000, but "2e" is read as 2.
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            p = e;
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
    }
    // strtod sees only the characters accepted above, which is what keeps it from reading "0x10"
    // as hex; the scan stops at the x and the result is 0.
    std::string number(start, p);
    return std::strtod(number.c_str(), nullptr);
}

float textToFloat(const std::string& text) {
    const double value = textToDouble(text);
    if (!std::isfinite(value)) return static_cast<float>(value); // infinities stay infinite
    // Finite values beyond the float range are clamped, because converting them directly is
    // undefined: "1e300" becomes FLT_MAX.
    return static_cast<float>(std::clamp(value, -double(FLT_MAX), double(FLT_MAX)));
}

// Matches exactly and is case-sensitive, so "False" and "no" count as true.
bool textToBool(const std::string& text) {
    return !(text.empty() || text == "0" || text == "false");
}

std::string formatTextV(const char* format, va_list args) {
    va_list copy;
    // Formatting runs twice, first to measure and then to write. Each run uses up its argument
    // list, so the measuring one gets a copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    // One byte more than the text, for the terminator vsnprintf writes; the resize below drops it
    // again.
    std::string out(static_cast<std::size_t>(needed) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), format, args);
    out.resize(static_cast<std::size_t>(needed));
    return out;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = formatTextV(format, args);
    va_end(args);
    return out;
}

String* String::create(const std::string& text) {
    auto* s = new String(text);
    // The pool will release this reference when it drains, so a caller that keeps the object
    // longer must hold a reference of its own. The same goes for the other create functions.
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return create(text);
}

Integer* Integer::create(int value) {
    auto* o = new Integer(value);
    o->autorelease();
    return o;
}

Float* Float::create(double value) {
    auto* o = new Float(value);
    o->autorelease();
    return o;
}

Bool* Bool::create(bool value) {
    auto* o = new Bool(value);
    o->autorelease();
    return o;
}

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Ref* Array::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index].get() : nullptr;
}

void Array::addObject(Ref* object) {
    if (object) items_.emplace_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) return;
    // An index past the end appends instead of failing.
    if (index > items_.size()) index = items_.size();
    items_.insert(items_.begin() + static_cast<long>(index), RefPtr<Ref>(object));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    RefPtr<Ref> removed = items_[index]; // released once the array is consistent again
    items_.erase(items_.begin() + static_cast<long>(index));
}

// Removes the first occurrence only, matching by pointer and not by value; an object added twice
// stays in once.
void Array::removeObject(Ref* object) {
    long i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}

void Array::removeAllObjects() {
    // Move out first so destructors that touch this array see it empty.
    std::vector<RefPtr<Ref>> old;
    old.swap(items_);
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

long Array::indexOfObject(const Ref* object) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return static_cast<long>(i);
    return -1;
}

Ref* Array::lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].second.get();
}

const String* Dictionary::valueForKey(const std::string& key) const {
    // Null means either that the key is missing or that its value is not a String.
    return dynamic_cast<const String*>(objectForKey(key));
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    auto it = index_.find(key);
    if (it != index_.end()) {
        // Holds the new object before the old one is let go, since the old value may own the last
        // other reference to it. The key keeps its position in the order.
        RefPtr<Ref> keep(object);
        entries_[it->second].second = keep;
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, RefPtr<Ref>(object));
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    std::size_t position = it->second;
    index_.erase(it);
    RefPtr<Ref> old = entries_[position].second; // released after the bookkeeping is consistent
    entries_.erase(entries_.begin() + static_cast<long>(position));
    // Entries behind the gap moved down by one. After removing b from a:0, b:1, c:2, the index of
    // c is rewritten to 1.
    reindexFrom(position);
}

void Dictionary::removeAllObjects() {
    std::vector<std::pair<std::string, RefPtr<Ref>>> old;
    // The old entries are destroyed on return, after index_ is cleared too, so destructors that
    // reach this dictionary find it empty and consistent.
    old.swap(entries_);
    index_.clear();
}

std::vector<std::string> Dictionary::allKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
}

void Dictionary::reindexFrom(std::size_t position) {
    for (std::size_t i = position; i < entries_.size(); ++i) index_[entries_[i].first] = i;
}

} // namespace engine
