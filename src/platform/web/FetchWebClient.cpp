/*
 * Hands jobs to the page's JavaScript and matches answers back by id. Start parks a job in
 * inFlight_ and calls velmora_fetch_start; the answer enters through velmora_fetch_finished, and
 * Finished takes the job out and delivers its result. The static current_ links that C entry point
 * to a client object.
 */
#include "platform/web/FetchWebClient.h"

#include <emscripten.h>

#include <utility>

#include "platform/net/WebRequest.h"

extern "C" {
// web/velmora_fetch.js
void velmora_fetch_start(int id, const char* method, const char* url, const char* contentType,
                         const char* body, int bodyLength, int maxBody, int connectMs, int totalMs);
void velmora_fetch_abort(int id);

EMSCRIPTEN_KEEPALIVE void velmora_fetch_finished(int id, int status, const char* error,
                                                 const char* body, int length) {
    FetchWebClient::Finished(id, status, error, body, length);
}
}

FetchWebClient::FetchWebClient() : FetchWebClient(Options{}) {}

FetchWebClient::FetchWebClient(Options options) : options_(std::move(options)) {
    current_ = this;
}

FetchWebClient::~FetchWebClient() {
    for (auto& [id, job] : inFlight_) {
        velmora_fetch_abort(id);
    }
    inFlight_.clear();
    // A client constructed later has already replaced current_, so it is cleared only if it still
    // points here.
    if (current_ == this) {
        current_ = nullptr;
    }
}

void FetchWebClient::Start(Job job) {
    const Request& request = job.request;
    // Uses job by reference, so it must run before job is moved into inFlight_.
    auto fail = [&job](std::string why) {
        WebResult failed;
        failed.error = std::move(why);
        job.deliver(std::move(failed));
    };
    if (!WebRequest::IsHttps(request.url)) {
        fail("only https addresses are fetched");
        return;
    }
    if (request.method != "GET" && request.method != "POST") {
        fail("unsupported request method " + request.method);
        return;
    }
    // The counter is static, so a late answer to a destroyed client's request matches no job of
    // its successor.
    const int id = nextId_++;
    const bool post = request.method == "POST";
    inFlight_.emplace(id, std::move(job));
    // The move emptied job, which request refers to, so the strings are read from the stored job.
    const Request& sent = inFlight_.at(id).request;
    velmora_fetch_start(
        id, sent.method.c_str(), sent.url.c_str(), post ? sent.contentType.c_str() : "",
        post ? sent.body.data() : "", post ? static_cast<int>(sent.body.size()) : 0,
        static_cast<int>(options_.maxBodyBytes), static_cast<int>(options_.connectTimeoutMs),
        static_cast<int>(options_.totalTimeoutMs));
}

void FetchWebClient::Finished(int id, int status, const char* error, const char* body, int length) {
    if (current_ == nullptr) {
        return;
    }
    auto it = current_->inFlight_.find(id);
    if (it == current_->inFlight_.end()) {
        return;
    }
    // Taken out before deliver runs, so whatever deliver does to the map cannot disturb this job.
    Job job = std::move(it->second);
    current_->inFlight_.erase(it);
    if (job.isCancelled()) {
        return;
    }
    WebResult result;
    result.status = status;
    if (error != nullptr && error[0] != '\0') {
        result.error = error;
    } else if (status < 200 || status > 299) {
        result.error = "HTTP " + std::to_string(status);
    }
    // A 404 keeps its body beside the error "HTTP 404"; with other errors the body is dropped.
    if (body != nullptr && length > 0 &&
        (result.error.empty() || result.error.rfind("HTTP ", 0) == 0)) {
        result.body.assign(body, static_cast<std::size_t>(length));
    }
    job.deliver(std::move(result));
}
