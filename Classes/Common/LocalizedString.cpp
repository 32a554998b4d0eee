/*
 * Looks texts up in a table filled on demand from the current language's file. A filled table is
 * never reloaded, so a later language change has no effect and returned pointers stay valid.
 */
#include "Common/LocalizedString.h"

#include <map>
#include <string>

#include "Common/LocalizedTable.h"
#include "Common/VariableCell.h"
#include "engine/FileUtils.h"

namespace {

std::map<std::string, std::string>& sharedTable() {
    // Never deleted, so texts remain readable even while static objects are destroyed at exit.
    static auto* table = new std::map<std::string, std::string>();
    return *table;
}

void loadTable(std::map<std::string, std::string>& table) {
    const char* fileName = localized_table::fileNameForLanguage(VariableCell::sharedBank()->getCurrentLanguage());
    bool ok = false;
    std::string bytes = engine::FileUtils::getInstance().getFileData(fileName, &ok);
    if (ok) table = localized_table::parse(bytes);
}

} // namespace

const char* LocalizedString(const char* key, const char* comment) {
    if (!key) return "";
    std::map<std::string, std::string>& table = sharedTable();
    if (table.empty()) loadTable(table);
    auto found = table.find(key);
    return found == table.end() ? key : found->second.c_str();
}
