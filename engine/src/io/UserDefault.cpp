/*
 * Keeps key-value settings in memory as a property-list dictionary and saves them to one XML file
 * in the writable directory. The first access of any kind loads the file through store(), and
 * getters and setters then work on that copy alone. Changes reach the disk only through flush, and
 * reload drops those not yet flushed. Getters convert between the simple value types, so a value
 * need not be read as the type it was stored with.
 */
#include "engine/UserDefault.h"

#include <cmath>
#include <climits>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace engine {
namespace {

std::string storePath() { return FileUtils::getInstance().getWritablePath() + "UserDefault.xml"; }

// Converting a double outside the int range is undefined, so such values are clamped: 1e10 gives
// INT_MAX. NaN is tested first because it would pass both comparisons. Fractions are cut towards
// zero, so -3.9 gives -3.
int doubleToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

Dictionary* UserDefault::store() {
    if (values_) return values_.get();
    const std::string path = storePath();
    Dictionary* loaded = nullptr;
    // A missing file is the normal first start and is not logged.
    if (FileUtils::getInstance().isFileExist(path)) {
        std::string error;
        loaded = dynamic_cast<Dictionary*>(plistWithContentsOfFile(path, &error));
        if (!loaded) {
            const std::string aside = path + ".damaged";
            // Moving the unreadable file aside keeps the next flush from overwriting it.
            bool kept = std::rename(path.c_str(), aside.c_str()) == 0;
            log("%s is not a property-list dictionary (%s); starting empty%s", path.c_str(),
                error.empty() ? "another root" : error.c_str(), kept ? ", the file kept as UserDefault.xml.damaged" : "");
        }
    }
    // values_ holds a reference, so the dictionary stays alive between calls; the returned pointer
    // is good until reload.
    values_ = loaded ? loaded : Dictionary::create();
    return values_.get();
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    Ref* value = store()->objectForKey(key);
    if (auto* b = dynamic_cast<Bool*>(value)) return b->getValue();
    if (auto* i = dynamic_cast<Integer*>(value)) return i->getValue() != 0;
    if (auto* f = dynamic_cast<Float*>(value)) return f->getValue() != 0;
    if (auto* s = dynamic_cast<String*>(value)) return s->boolValue();
    return defaultValue;
}

// The default applies only if the key has no value of a simple type. A string that is not a number
// still gives whatever intValue makes of it.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    Ref* value = store()->objectForKey(key);
    if (auto* i = dynamic_cast<Integer*>(value)) return i->getValue();
    if (auto* f = dynamic_cast<Float*>(value)) return doubleToInt(f->getValue());
    if (auto* b = dynamic_cast<Bool*>(value)) return b->getValue() ? 1 : 0;
    if (auto* s = dynamic_cast<String*>(value)) return s->intValue();
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    Ref* value = store()->objectForKey(key);
    // Narrowing can round: the integer 16777217 in the next case comes back as 16777216.
    if (auto* f = dynamic_cast<Float*>(value)) return static_cast<float>(f->getValue());
    if (auto* i = dynamic_cast<Integer*>(value)) return static_cast<float>(i->getValue());
    if (auto* b = dynamic_cast<Bool*>(value)) return b->getValue() ? 1.f : 0.f;
    if (auto* s = dynamic_cast<String*>(value)) return s->floatValue();
    return defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    Ref* value = store()->objectForKey(key);
    if (auto* s = dynamic_cast<String*>(value)) return s->text();
    if (auto* i = dynamic_cast<Integer*>(value)) return formatText("%d", i->getValue());
    // "%g" keeps six significant digits, so 1234567.0 is returned as "1.23457e+06".
    if (auto* f = dynamic_cast<Float*>(value)) return formatText("%g", f->getValue());
    if (auto* b = dynamic_cast<Bool*>(value)) return b->getValue() ? "true" : "false";
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store()->setObject(Bool::create(value), key); }

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    store()->setObject(Integer::create(value), key);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    store()->setObject(Float::create(value), key);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    store()->setObject(String::create(value), key);
}

// Loads the file first if nothing has been accessed yet, so flushing early writes the stored
// settings back instead of an empty set.
bool UserDefault::flush() { return writePlistToFile(store(), storePath()); }

void UserDefault::reload() { values_.reset(); }

} // namespace engine
