#pragma once
// Small persistent key-value store in the writable directory ("UserDefault.xml", a plist).
// Values are kept in memory; flush() writes them. Survives a restart of the program.
// Main thread only.
#include <string>

#include "engine/RefPtr.h"
#include "engine/Values.h"

namespace engine {

class UserDefault {
public:
    static UserDefault& getInstance();

    // Getters return the default when the key is absent. A value stored under another type is
    // converted: text through the engine's text conversions, numbers and booleans as C++ does.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    // Writes the store to disk through writeFileAtomically; false when the write failed (the old
    // file stays whole, the values stay in memory for the next flush).
    bool flush();
    // Forgets the in-memory copy (unflushed changes included) so the next get reads the file
    // again: after a change of the writable directory, or in tests.
    void reload();

private:
    UserDefault() = default;
    // The values, read from the file on first use. A file that cannot be read as a dictionary is
    // renamed to "UserDefault.xml.damaged" (and logged) so the next flush does not destroy it.
    Dictionary* store();
    RefPtr<Dictionary> values_;
};

} // namespace engine
