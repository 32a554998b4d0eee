#pragma once
// One blocking HTTP GET under the client's limits, through libcurl (CurlTransfer.cpp) or in a
// browser through its fetch (src/web/net/FetchTransfer.cpp). Runs on the HTTP worker.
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

// The rules every transfer keeps (TransferRules.cpp): only http:// and https:// URLs are
// fetched (the scheme in any case), and the error text of a body over the cap.
bool hasWebScheme(const std::string& url);
std::string bodyTooLargeText(std::size_t cap);

// Fetches `url`. `abort` is polled during the transfer; once it turns true the transfer stops
// and fails with "transfer aborted".
TransferResult performGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& abort);

} // namespace engine
