/*
 * Runs one blocking HTTP GET through a libcurl that is loaded at run time. performGet() checks the
 * URL, sets up a curl handle, runs it, and turns curl's code and the HTTP status into a
 * TransferResult. During the run curl calls back into collectBody() and checkAbort(), which share
 * a TransferState on performGet()'s stack. loadCurl() must have succeeded before curl() is used,
 * since curl() dereferences its result.
 */
#include "net/CurlTransfer.h"

#include <curl/curl.h>

#include <cstdio>

#include "base/SharedLibrary.h"

namespace engine {
namespace {

// Borrows the result's body and the caller's abort flag. Both pointers must be set before the
// transfer starts, because the callbacks use them unchecked.
struct TransferState {
    std::vector<char>* body = nullptr;
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    // Comparing with the room left avoids a sum that could overflow, and the body never exceeds
    // the cap, so the subtraction cannot wrap. With a cap of 100 and 90 bytes stored, 10 more fit
    // and 11 are refused whole.
    if (bytes > state->maxBodyBytes - state->body->size()) {
        state->bodyTooLarge = true;
        return 0; // makes curl stop with a write error
    }
    state->body->insert(state->body->end(), data, data + bytes);
    return bytes;
}

// A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which performGet()
// reports as an abort.
int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return state->abort->load() ? 1 : 0;
}

// libcurl's functions, taken from its library on the first transfer (SharedLibrary): a run
// that fetches nothing never loads it nor its TLS, compression and protocol libraries.
#define CURL_FUNCTIONS(F) F(global_init) F(easy_init) F(easy_setopt) F(easy_perform) F(easy_getinfo) \
    F(easy_cleanup) F(easy_strerror)
// Each name in the list becomes a pointer of the matching curl function's type, and loadCurl()
// looks up the same list, so a new function needs only an entry there.
struct CurlFunctions {
#define CURL_POINTER(name) decltype(&curl_##name) name = nullptr;
    CURL_FUNCTIONS(CURL_POINTER)
#undef CURL_POINTER
};

// The functions, libcurl initialised once, or null (logged once) when the library or one of
// them is missing. Any thread.
const CurlFunctions* loadCurl() {
    // The static initialiser runs once and concurrent first callers wait for it. A failure is
    // remembered as null and not retried.
    static const CurlFunctions* loaded = []() -> const CurlFunctions* {
        static const SharedLibrary library("libcurl.so.4");
        static CurlFunctions functions;
        bool all = library.isOpen();
#define CURL_FIND(name) all = all && library.find("curl_" #name, functions.name);
        CURL_FUNCTIONS(CURL_FIND)
#undef CURL_FIND
        if (!all) return nullptr;
        // Runs inside the initialiser, so no thread can reach easy_init before it has finished.
        functions.global_init(CURL_GLOBAL_DEFAULT);
        return &functions;
    }();
    return loaded;
}

// Only called after loadCurl() succeeded.
const CurlFunctions& curl() { return *loadCurl(); }

} // namespace

TransferResult performGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& abort) {
    TransferResult result;
    if (!hasWebScheme(url)) {
        result.error = "unsupported URL (only http:// and https:// are fetched): " + url;
        return result;
    }
    if (!loadCurl()) {
        result.error = "libcurl cannot be loaded";
        return result;
    }
    CURL* handle = curl().easy_init();
    if (!handle) {
        result.error = "could not start a transfer";
        return result;
    }
    TransferState state;
    state.body = &result.body;
    state.maxBodyBytes = limits.maxBodyBytes;
    state.abort = &abort;
    char errorText[CURL_ERROR_SIZE] = {0};

    curl().easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl().easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // Keeps curl from using signals for its timeouts, which does not work well with several
    // threads.
    curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // hasWebScheme() sees only the first URL; this keeps a redirect from leading to another
    // protocol.
    curl().easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl().easy_setopt(handle, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // curl takes whole milliseconds: 2.5 seconds become 2500.
    curl().easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutSeconds * 1000));
    curl().easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutSeconds * 1000));
    // Lets curl refuse a body by its announced length; collectBody() catches one whose length was
    // not announced. curl reads 0 as no limit, so the option is skipped then.
    if (limits.maxBodyBytes > 0)
        curl().easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, collectBody);
    curl().easy_setopt(handle, CURLOPT_WRITEDATA, &state);
    curl().easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl().easy_setopt(handle, CURLOPT_XFERINFODATA, &state);
    // curl calls the progress function, and with it checkAbort(), only when this is 0.
    curl().easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl().easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl().easy_perform(handle);
    // The status belongs to the handle and must be read before the cleanup.
    curl().easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.statusCode);
    curl().easy_cleanup(handle);

    // CURLE_OK only means that the exchange completed: a 404 lands here, fails with its status as
    // the error, and keeps its body.
    if (code == CURLE_OK) {
        result.succeeded = result.statusCode >= 200 && result.statusCode < 300;
        if (!result.succeeded) result.error = "HTTP status " + std::to_string(result.statusCode);
        return result;
    }
    result.body.clear();
    // The flag is needed because curl itself reports collectBody()'s refusal as a mere write
    // error.
    if (state.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = bodyTooLargeText(limits.maxBodyBytes);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "transfer aborted";
    } else {
        result.error = errorText[0] ? errorText : curl().easy_strerror(code);
    }
    return result;
}

} // namespace engine
