#pragma once
// One blocking HTTP GET through libcurl under the client's limits. Runs on the HTTP worker.
#include <atomic>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace engine {

struct TransferResult {
    bool succeeded = false;
    long statusCode = 0;
    std::vector<char> body;
    std::string error;
};

// Fetches `url`. `abort` is polled during the transfer; once it turns true the transfer stops
// and fails with "transfer aborted".
TransferResult performGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& abort);

} // namespace engine
