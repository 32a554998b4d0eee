#include "engine/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Director.h"
#include "net/CurlTransfer.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

namespace {
HttpClient* instance = nullptr;

// Seconds as curl can take them: 0 (no limit) up to a day; NaN and negatives count as 0.
double sanitisedSeconds(double seconds) { return seconds > 0 ? std::min(seconds, 86400.0) : 0; }
} // namespace

// Reference counts of requests are touched on the main thread only: the worker moves the
// queued RefPtr along without copying or destroying it, and the main thread releases it.
struct HttpClient::Shared {
    struct Finished {
        RefPtr<HttpRequest> request;
        TransferResult result;
    };

    std::mutex mutex;
    std::condition_variable workArrived;
    std::condition_variable transferFinished;
    std::deque<RefPtr<HttpRequest>> pending;
    std::deque<Finished> finished;
    int transferring = 0; // taken by the worker, not yet finished
    HttpLimits limits;
    std::atomic<bool> stopping{false};
    bool closed = false;          // main thread only: set at shutdown, posted deliveries stop
    HttpClient* owner = nullptr;  // main thread only
    std::thread worker;

    void runWorker(const std::shared_ptr<Shared>& self);
    static void deliver(const std::shared_ptr<Shared>& self);
};

void HttpClient::Shared::runWorker(const std::shared_ptr<Shared>& self) {
    for (;;) {
        RefPtr<HttpRequest> request;
        HttpLimits transferLimits;
        {
            std::unique_lock<std::mutex> lock(mutex);
            workArrived.wait(lock, [&] { return stopping.load() || !pending.empty(); });
            if (stopping) return;
            request = std::move(pending.front());
            pending.pop_front();
            ++transferring;
            transferLimits = limits;
        }
        TransferResult result = performGet(request->getUrl(), transferLimits, stopping);
        {
            // The delivery is queued before a waiter can see the finished transfer, so the
            // frame stepped after waitForFinishedTransfer() delivers it.
            std::lock_guard<std::mutex> lock(mutex);
            finished.push_back({std::move(request), std::move(result)});
            --transferring;
            std::weak_ptr<Shared> weak = self;
            Director::getInstance()->runOnMainThread([weak] {
                if (auto shared = weak.lock()) deliver(shared);
            });
        }
        transferFinished.notify_all();
        if (stopping) return;
    }
}

void HttpClient::Shared::deliver(const std::shared_ptr<Shared>& self) {
    std::deque<Finished> ready;
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        ready.swap(self->finished);
    }
    for (Finished& item : ready) {
        if (self->closed) return; // a completion shut the client down; drop the rest
        HttpResponse response(item.request.get());
        response.setSucceed(item.result.succeeded);
        response.setResponseCode(item.result.statusCode);
        response.responseData() = std::move(item.result.body);
        response.setErrorBuffer(item.result.error);
        const HttpRequest::Completion& completion = item.request->getResponseCallback();
        if (completion) completion(self->owner, &response);
    }
}

HttpClient& HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return *instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = instance;
    instance = nullptr;
    delete client;
}

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) { shared_->owner = this; }

HttpClient::~HttpClient() {
    shared_->closed = true;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->workArrived.notify_all();
    if (shared_->worker.joinable()) shared_->worker.join();
    // The worker has ended, so these are released here, on the main thread.
    shared_->pending.clear();
    shared_->finished.clear();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->pending.emplace_back(request);
    }
    if (!shared_->worker.joinable()) {
        std::shared_ptr<Shared> shared = shared_;
        shared_->worker = std::thread([shared] { shared->runWorker(shared); });
    }
    shared_->workArrived.notify_one();
}

void HttpClient::setTimeoutForConnect(double seconds) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->limits.connectTimeoutSeconds = sanitisedSeconds(seconds);
}

double HttpClient::getTimeoutForConnect() const { return getLimits().connectTimeoutSeconds; }

void HttpClient::setTimeoutForRead(double seconds) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->limits.totalTimeoutSeconds = sanitisedSeconds(seconds);
}

double HttpClient::getTimeoutForRead() const { return getLimits().totalTimeoutSeconds; }

void HttpClient::setMaxBodyBytes(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->limits.maxBodyBytes = bytes;
}

std::size_t HttpClient::getMaxBodyBytes() const { return getLimits().maxBodyBytes; }

HttpLimits HttpClient::getLimits() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->limits;
}

std::size_t HttpClient::unfinishedCount() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->pending.size() + static_cast<std::size_t>(shared_->transferring) + shared_->finished.size();
}

bool HttpClient::waitForFinishedTransfer(double seconds) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    return shared_->transferFinished.wait_for(lock, std::chrono::duration<double>(seconds),
                                              [&] { return !shared_->finished.empty(); });
}

} // namespace engine
