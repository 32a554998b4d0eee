/*
 * Holds the URL check and the wording of the size error, both independent of the library that does
 * the transfer.
 */
#include <cctype>

#include "net/CurlTransfer.h"

namespace engine {

bool hasWebScheme(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') break;
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // A bare "http" without a colon fails here, as nothing follows the scheme.
    return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

std::string bodyTooLargeText(std::size_t cap) {
    return "response body larger than " + std::to_string(cap) + " bytes";
}

} // namespace engine
