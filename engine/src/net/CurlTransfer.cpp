#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct TransferState {
    std::vector<char>* body = nullptr;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (bytes > state->maxBodyBytes - state->body->size()) {
        state->bodyTooLarge = true;
        return 0; // makes curl stop with a write error
    }
    state->body->insert(state->body->end(), data, data + bytes);
    return bytes;
}

int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return state->abort->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TransferResult performGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& abort) {
    TransferResult result;
    if (!hasWebScheme(url)) {
        result.error = "unsupported URL (only http:// and https:// are fetched): " + url;
        return result;
    }
    initialiseCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "could not start a transfer";
        return result;
    }
    TransferState state;
    state.body = &result.body;
    state.maxBodyBytes = limits.maxBodyBytes;
    state.abort = &abort;
    char errorText[CURL_ERROR_SIZE] = {0};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    if (limits.maxBodyBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.statusCode);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        result.succeeded = result.statusCode >= 200 && result.statusCode < 300;
        if (!result.succeeded) result.error = "HTTP status " + std::to_string(result.statusCode);
        return result;
    }
    result.body.clear();
    if (state.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = bodyTooLargeText(limits.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "transfer aborted";
    } else {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

} // namespace engine
