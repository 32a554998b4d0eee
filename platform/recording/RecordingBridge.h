#pragma once
// The bridge's C functions for tests: every call is recorded with its arguments, in order, and
// the installed-app query answers from a list the test sets.
#include <set>
#include <string>
#include <vector>

namespace recording {

struct BridgeCall {
    std::string name;               // the C function's name, e.g. "openUrlAndroid"
    std::vector<std::string> args;  // its arguments as text
    bool operator==(const BridgeCall& o) const { return name == o.name && args == o.args; }
};

std::vector<BridgeCall> bridgeCalls();
void clearBridgeCalls();
void setInstalledApps(std::set<std::string> packages);

} // namespace recording
