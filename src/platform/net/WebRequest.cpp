/*
 * Ties a request owned by game code to a client that may answer from another thread. Send passes
 * the client a copy of the request, a shared cancel flag and a deliver function holding only a
 * weak pointer to the state. That function posts to the main thread, where the result is stored
 * and the callback run, unless the owner has dropped the request by then.
 */
#include "platform/net/WebRequest.h"

#include <atomic>
#include <utility>

#include "platform/engine/MainThread.h"

struct WebRequest::State {
    WebClient::Request request;
    // Held separately from the state, so a client can still read the flag after the request and
    // its state are gone.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    Callback callback;
    WebResult result;
    bool sent = false;
    bool done = false;
};

namespace {

const WebResult& NoResult() {
    static const WebResult none;
    return none;
}

const std::string& NoUrl() {
    static const std::string none;
    return none;
}

}  // namespace

WebRequest WebRequest::Get(std::string url) {
    WebRequest r;
    r.state_ = std::make_shared<State>();
    r.state_->request.url = std::move(url);
    return r;
}

WebRequest WebRequest::Post(std::string url, std::string contentType, std::string body) {
    WebRequest r = Get(std::move(url));
    r.state_->request.method = "POST";
    r.state_->request.contentType = std::move(contentType);
    r.state_->request.body = std::move(body);
    return r;
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    if (this != &other) {
        // The request held until now is cancelled before its state is replaced, otherwise its
        // client would carry on for nobody.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Cancel();
}

void WebRequest::Cancel() {
    // A moved-from request has no state, so destroying it does not cancel the one that took over.
    if (state_ != nullptr && !state_->done) {
        state_->cancelled->store(true);
    }
}

bool WebRequest::IsHttps(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != scheme[i]) {
            return false;
        }
    }
    // A host must follow: not a path, query or fragment at once.
    const char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#';
}

void WebRequest::Send(Callback done) {
    if (state_ == nullptr || state_->sent) {
        return;
    }
    state_->sent = true;
    state_->callback = std::move(done);

    // The result is handed over on the main thread; a request dropped meanwhile is gone and
    // its result with it.
    std::weak_ptr<State> weak = state_;
    auto deliver = [weak](WebResult result) {
        MainThread::Post([weak, result = std::move(result)]() mutable {
            std::shared_ptr<State> s = weak.lock();
            if (s == nullptr || s->cancelled->load() || s->done) {
                return;
            }
            // Set before the callback runs, so the callback sees isDone() as true, and a second
            // delivery is ignored.
            s->done = true;
            s->result = std::move(result);
            // The callback may drop the request itself: it runs from a local copy, and s keeps the
            // result alive until it returns.
            if (Callback callback = std::move(s->callback)) {
                callback(s->result);
            }
        });
    };

    // A refusal takes the same posted route as a real answer, so callers handle both alike.
    if (!IsHttps(state_->request.url)) {
        WebResult refused;
        refused.error = "not an https address, not fetched: " + state_->request.url;
        deliver(std::move(refused));
        return;
    }
    WebClient::Job job;
    // Copied rather than moved, because url() still reads it from the state.
    job.request = state_->request;
    job.cancelled = state_->cancelled;
    job.deliver = std::move(deliver);
    WebClient::Current().Start(std::move(job));
}

bool WebRequest::isSent() const {
    return state_ != nullptr && state_->sent;
}

bool WebRequest::isDone() const {
    return state_ != nullptr && state_->done;
}

const WebResult& WebRequest::result() const {
    return state_ != nullptr ? state_->result : NoResult();
}

const std::string& WebRequest::url() const {
    return state_ != nullptr ? state_->request.url : NoUrl();
}
