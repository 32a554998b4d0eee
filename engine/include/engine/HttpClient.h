#pragma once
// HTTP GET on a background worker, completions on the main thread.
//
// HttpClient::getInstance().send(request) queues the request; one worker thread carries out the
// transfers one after another with libcurl. When a transfer ends, its completion is queued for
// the main thread and called during the director's next frame (through
// Director::runOnMainThread), so game code never sees another thread.
//
// Engine defaults, each changeable on the client (they apply to transfers started afterwards):
//   connect time-out   10 s
//   total time-out     30 s   (a slow or endless reply fails with a time-out error text)
//   body cap           8 MiB  (a bigger body fails with an error text; nothing beyond is kept)
//   redirects          followed, at most 5
//   schemes            http and https only, also for redirect targets
// A response succeeds when the transfer completed and the status code is 2xx. Any other outcome
// is a failed response with the status code (0 when no reply came) and an error text.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
public:
    enum class Type { Get };
    using Completion = std::function<void(HttpClient* client, HttpResponse* response)>;

    // A new autoreleased request (type Get, no URL, no tag, no completion).
    static HttpRequest* create();

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Called once on the main thread when the transfer has ended; never after shutdown.
    void setResponseCallback(Completion completion) { completion_ = std::move(completion); }
    const Completion& getResponseCallback() const { return completion_; }
    // Not owned; the caller keeps it valid until the completion has run.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Kept alive (retained) by the request until the request itself is released, that is after
    // its completion ran or it was dropped at shutdown.
    void setTarget(Ref* target) { target_ = target; }
    Ref* getTarget() const { return target_.get(); }

private:
    HttpRequest() = default;
    std::string url_;
    Type type_ = Type::Get;
    std::string tag_;
    Completion completion_;
    void* userData_ = nullptr;
    RefPtr<Ref> target_;
};

// What a transfer gave; filled in by the client, valid during the completion call.
class HttpResponse {
public:
    explicit HttpResponse(HttpRequest* request) : request_(request) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeeded_; }
    long getResponseCode() const { return statusCode_; } // 0 when no reply arrived
    const std::vector<char>& getResponseData() const { return body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    const std::string& getErrorBuffer() const { return error_; } // empty on success

    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { statusCode_ = code; }
    std::vector<char>& responseData() { return body_; }
    void setErrorBuffer(const std::string& error) { error_ = error; }

private:
    RefPtr<HttpRequest> request_;
    bool succeeded_ = false;
    long statusCode_ = 0;
    std::vector<char> body_;
    std::string error_;
};

struct HttpLimits {
    double connectTimeoutSeconds = 10;
    double totalTimeoutSeconds = 30;
    std::size_t maxBodyBytes = 8u * 1024u * 1024u;
    long maxRedirects = 5;
};

class HttpClient {
public:
    // The process-wide client; created on first use, its worker starts with the first request.
    static HttpClient& getInstance();
    // Stops the worker (a transfer under way is aborted), joins it and drops every request not
    // yet completed; no completion runs afterwards. The next getInstance() makes a fresh client.
    // Main thread only.
    static void destroyInstance();

    // Queues the request (retained until its completion has run). Main thread only. The request
    // must not be changed after it was sent.
    void send(HttpRequest* request);

    // Seconds, at most a day; 0 (or less) means no limit.
    void setTimeoutForConnect(double seconds);
    double getTimeoutForConnect() const;
    void setTimeoutForRead(double seconds); // the total time a transfer may take
    double getTimeoutForRead() const;
    void setMaxBodyBytes(std::size_t bytes);
    std::size_t getMaxBodyBytes() const;
    HttpLimits getLimits() const;

    // Blocks the calling thread until a finished transfer waits for delivery or `seconds` have
    // passed; true when one waits. For headless runs and tests, which step frames until a reply
    // has come in.
    bool waitForFinishedTransfer(double seconds);
    // Requests sent whose completion has not run yet: queued, under way or awaiting delivery.
    std::size_t unfinishedCount() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Shared;
    HttpClient();
    ~HttpClient();
    std::shared_ptr<Shared> shared_;
};

} // namespace engine
