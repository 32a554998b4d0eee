#pragma once
// Small persistent key-value store in the writable directory ("UserDefault.xml", a plist).
// Values are kept in memory; flush() writes them. Survives a restart of the program.
#include <string>

#include "engine/RefPtr.h"
#include "engine/Values.h"

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes the store to disk; false when the write failed (the old file stays whole).
    bool flush();
    // Forgets the in-memory copy so the next get reads the file again (tests, writable dir change).
    void reload();

private:
    UserDefault() = default;
    Dictionary* store();
    RefPtr<Dictionary> values_;
};

} // namespace engine
