#pragma once
// Value objects: text, numbers, booleans, arrays and insertion-ordered dictionaries, all
// reference counted so they can live in the scene graph's world and in property lists.
#include <cstdarg>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

// Text conversions shared by the value objects (and usable on plain strings):
// integer = optional sign then leading decimal digits after leading blanks, 0 if none,
// saturating at the int range; float likewise (decimal, fraction, exponent), 0 if none;
// boolean = false for "", "0" and "false", true for anything else.
int textToInt(const std::string& text);
double textToDouble(const std::string& text);
// The same as a float, clamped to the float range ("1e300" is the largest float).
float textToFloat(const std::string& text);
bool textToBool(const std::string& text);
// printf into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatTextV(const char* format, va_list args);

class String : public Ref {
public:
    static String* create(const std::string& text);             // autoreleased
    // printf-formatted text; autoreleased.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    const std::string& text() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    std::size_t length() const { return text_.size(); }
    int intValue() const { return textToInt(text_); }
    float floatValue() const { return textToFloat(text_); }
    double doubleValue() const { return textToDouble(text_); }
    bool boolValue() const { return textToBool(text_); }
    bool isEqual(const String* other) const { return other && other->text_ == text_; }

private:
    explicit String(std::string text) : text_(std::move(text)) {}
    std::string text_;
};

class Integer : public Ref {
public:
    static Integer* create(int value); // autoreleased
    int getValue() const { return value_; }
private:
    explicit Integer(int v) : value_(v) {}
    int value_;
};

class Float : public Ref {
public:
    static Float* create(double value); // autoreleased
    double getValue() const { return value_; }
private:
    explicit Float(double v) : value_(v) {}
    double value_;
};

class Bool : public Ref {
public:
    static Bool* create(bool value); // autoreleased
    bool getValue() const { return value_; }
private:
    explicit Bool(bool v) : value_(v) {}
    bool value_;
};

// Ordered list of retained objects. Returned pointers are borrowed: valid while the array
// holds the object.
class Array : public Ref {
public:
    static Array* create(); // autoreleased
    std::size_t count() const { return items_.size(); }
    Ref* objectAtIndex(std::size_t index) const;       // null when out of range
    void addObject(Ref* object);                        // retains; null is ignored
    void insertObject(Ref* object, std::size_t index);  // index clamped to count()
    void removeObjectAtIndex(std::size_t index);        // out of range: nothing
    void removeObject(Ref* object);                     // first occurrence
    void removeAllObjects();
    bool containsObject(const Ref* object) const;
    long indexOfObject(const Ref* object) const;        // -1 when absent
    Ref* lastObject() const;
    const std::vector<RefPtr<Ref>>& items() const { return items_; }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> items_;
};

// String-keyed dictionary that keeps its keys in insertion order; replacing a value keeps the
// key's place, removing a key and adding it again puts it last. Returned pointers are borrowed:
// valid while the dictionary holds the value.
class Dictionary : public Ref {
public:
    static Dictionary* create(); // autoreleased
    std::size_t count() const { return entries_.size(); }
    Ref* objectForKey(const std::string& key) const;      // null when absent
    // The value as text when it is a String, else null.
    const String* valueForKey(const std::string& key) const;
    void setObject(Ref* object, const std::string& key); // retains; null removes the key
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    bool hasKey(const std::string& key) const { return index_.count(key) != 0; }
    std::vector<std::string> allKeys() const;
    const std::vector<std::pair<std::string, RefPtr<Ref>>>& entries() const { return entries_; }

private:
    Dictionary() = default;
    void reindexFrom(std::size_t position);
    std::vector<std::pair<std::string, RefPtr<Ref>>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

} // namespace engine
