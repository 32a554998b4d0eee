// One HTTP GET in a browser, under the client's limits. The HTTP worker (a Web Worker) cannot
// take part in the browser's event loop while it waits, and a synchronous request has no
// time-out there, so the request is the page's own fetch(), started on the main thread; the
// worker waits for its end, or for `abort`. The page applies the total time-out (an abort
// signal) and the body cap (the body is read piece by piece and dropped once it is too long);
// only http and https are fetched. The browser follows redirects itself (at most 20; it takes
// no other scheme) and has no separate connect time-out: the total time-out bounds both.
#include <emscripten.h>
#include <emscripten/threading.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "net/CurlTransfer.h"

namespace engine {
namespace {

// How a transfer ended on the page's side (the codes of bubbleFetchFinished).
enum FetchOutcome { kReplied = 0, kTimedOut = 1, kNoReply = 2, kTooLarge = 3 };

struct Pending {
    std::condition_variable finished;
    bool done = false;
    long status = 0;
    int outcome = kNoReply;
    std::vector<char> body;
};

std::mutex pendingMutex;
std::map<int, std::shared_ptr<Pending>> pendingTransfers; // by id, until the page reports the end
int nextTransfer = 1;

} // namespace
} // namespace engine

// Starts the page's fetch of transfer `id` (on the main thread); its end is reported to
// bubbleFetchFinished with the outcome codes above.
// clang-format off
EM_JS(void, webFetchStart, (int id, const char* urlText, int timeout, int cap), {
    const url = UTF8ToString(urlText);
    const finish = (status, chunks, outcome) => {
        let length = 0;
        for (const chunk of chunks) length += chunk.length;
        const bytes = length > 0 ? _malloc(length) : 0;
        let at = bytes;
        for (const chunk of chunks) { HEAPU8.set(chunk, at); at += chunk.length; }
        Module._bubbleFetchFinished(id, status, bytes, length, outcome);
    };
    const controller = new AbortController();
    const timer = timeout > 0 ? setTimeout(() => controller.abort(), timeout) : 0;
    fetch(url, { signal: controller.signal, cache: 'no-store', credentials: 'same-origin' })
        .then(async (response) => {
            const chunks = [];
            let length = 0;
            const reader = response.body ? response.body.getReader() : null;
            while (reader) {
                const piece = await reader.read();
                if (piece.done) break;
                length += piece.value.length;
                if (cap > 0 && length > cap) {
                    reader.cancel();
                    clearTimeout(timer);
                    finish(response.status, [], 3);
                    return;
                }
                chunks.push(piece.value);
            }
            clearTimeout(timer);
            finish(response.status, chunks, 0);
        })
        .catch(() => {
            clearTimeout(timer);
            finish(0, [], controller.signal.aborted ? 1 : 2);
        });
});
// clang-format on

// The page's end of a transfer, on the main thread: `bytes` (malloc'd by the page) is taken.
extern "C" EMSCRIPTEN_KEEPALIVE void bubbleFetchFinished(int id, int status, char* bytes, int length, int outcome) {
    std::shared_ptr<engine::Pending> pending;
    {
        std::lock_guard<std::mutex> lock(engine::pendingMutex);
        auto found = engine::pendingTransfers.find(id);
        if (found != engine::pendingTransfers.end()) {
            pending = found->second;
            engine::pendingTransfers.erase(found);
        }
    }
    if (pending) {
        std::lock_guard<std::mutex> lock(engine::pendingMutex);
        pending->status = status;
        pending->outcome = outcome;
        if (bytes && length > 0) pending->body.assign(bytes, bytes + length);
        pending->done = true;
        pending->finished.notify_all();
    }
    std::free(bytes);
}

namespace engine {

TransferResult performGet(const std::string& url, const HttpLimits& limits, const std::atomic<bool>& abort) {
    TransferResult result;
    if (!hasWebScheme(url)) {
        result.error = "unsupported URL (only http:// and https:// are fetched): " + url;
        return result;
    }
    const double timeout = limits.totalTimeoutSeconds > 0 ? std::min(limits.totalTimeoutSeconds, 86400.0) : 0;
    auto pending = std::make_shared<Pending>();
    int id = 0;
    {
        std::lock_guard<std::mutex> lock(pendingMutex);
        id = nextTransfer++;
        pendingTransfers[id] = pending;
    }
    const int timeoutMs = static_cast<int>(timeout * 1000);
    const int cap = static_cast<int>(std::min<std::size_t>(limits.maxBodyBytes, INT_MAX));
    emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VIIII, webFetchStart, id, url.c_str(), timeoutMs, cap);

    std::unique_lock<std::mutex> lock(pendingMutex);
    while (!pending->done) {
        if (abort.load()) {
            pendingTransfers.erase(id); // the page's late reply is dropped
            result.error = "transfer aborted";
            return result;
        }
        pending->finished.wait_for(lock, std::chrono::milliseconds(100));
    }
    result.statusCode = pending->outcome == kReplied || pending->outcome == kTooLarge ? pending->status : 0;
    switch (pending->outcome) {
    case kReplied:
        result.body = std::move(pending->body);
        result.succeeded = result.statusCode >= 200 && result.statusCode < 300;
        if (!result.succeeded) result.error = "HTTP status " + std::to_string(result.statusCode);
        break;
    case kTimedOut:
        result.error = "timed out after " + std::to_string(static_cast<long>(std::lround(timeout))) + " s";
        break;
    case kTooLarge:
        result.error = bodyTooLargeText(limits.maxBodyBytes);
        break;
    default: result.error = "no reply from " + url; break;
    }
    return result;
}

} // namespace engine
