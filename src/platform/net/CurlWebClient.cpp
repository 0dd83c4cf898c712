/*
 * Runs web requests through one libcurl multi handle on a single worker thread. Start queues a job
 * under the mutex and wakes the worker; Run moves queued jobs to Begin, which turns each into a
 * Transfer, then drives the transfers and passes completed ones to Finish. The mutex guards
 * queue_, inFlight_ and stopping_, while the list of active transfers belongs to the worker alone
 * and needs no lock. Each queued job raises inFlight_ by one, and whichever path ends it lowers it
 * once.
 */
#include "platform/net/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

namespace {

std::once_flag globalInit;

// libcurl's global set-up is not thread-safe: done once, on the thread that makes the first
// client, before any worker runs.
void InitCurlOnce() {
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Everything one request needs while libcurl works on it. It lives on the heap because the easy
// handle keeps raw pointers to it and to its error buffer, so its address must not change until
// the handle is cleaned up.
struct CurlWebClient::Transfer {
    Job job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBody = 0;
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, because it still refers to the header list. It must already be
    // out of the multi handle by then.
    ~Transfer() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
    }
};

CurlWebClient::CurlWebClient() : CurlWebClient(Options{}) {}

CurlWebClient::CurlWebClient(Options options) : options_(std::move(options)) {
    InitCurlOnce();
    // This may give null; Start then answers each job with an error and no worker is ever started.
    multi_ = curl_multi_init();
}

CurlWebClient::~CurlWebClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot check the flag, miss the change and then
        // go to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (multi_ != nullptr) {
        // The worker may be sleeping in either of two places: on wake_ when idle, or in
        // curl_multi_poll when transfers are active. Both need a wake-up, or the join could wait
        // for the poll to time out.
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
    if (worker_.joinable()) {
        worker_.join();
    }
    if (multi_ != nullptr) {
        // Only after the join, since the worker uses the multi handle until Run returns.
        curl_multi_cleanup(static_cast<CURLM*>(multi_));
    }
}

int CurlWebClient::InFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inFlight_;
}

void CurlWebClient::Start(Job job) {
    if (multi_ == nullptr) {
        WebResult failed;
        failed.error = "the web client could not start";
        job.deliver(std::move(failed));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            return;
        }
        queue_.push_back(std::move(job));
        // Counted here rather than in Begin, so InFlight includes jobs still in the queue.
        ++inFlight_;
    }
    // The worker starts with the first request, so a run that fetches nothing has no thread.
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    // One of the few libcurl calls allowed from another thread while the worker uses the handle.
    // If it comes just before the worker polls, that poll returns at once, so the new job is not
    // left waiting.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWebClient::Run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::vector<Transfer*> active;
    // Ends a transfer without delivering. The handle leaves the multi handle before the delete
    // cleans it up. It takes the mutex itself, so the caller must not hold it.
    auto drop = [&](Transfer* t) {
        curl_multi_remove_handle(multi, t->easy);
        delete t;
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
    };
    for (;;) {
        std::vector<Job> fresh;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // With transfers active the predicate is already true, so the loop goes straight on;
            // the thread sleeps here only when there is nothing to do.
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty() || !active.empty(); });
            if (stopping_) {
                break;
            }
            // Taking the whole queue keeps the lock short and lets Begin run without it, which it
            // needs because it locks the mutex itself.
            fresh.swap(queue_);
        }
        for (Job& job : fresh) {
            Begin(std::move(job), active);
        }
        // A requester that went away no longer wants its answer: stop the transfer.
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->job.isCancelled()) {
                drop(*it);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            // The result code is copied out now, because the message is no longer valid once its
            // handle has been removed.
            const CURLcode code = message->data.result;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
            curl_multi_remove_handle(multi, easy);
            // Taken off the list before Finish deletes it, so no dangling pointer is left for the
            // cancel check or the shutdown loop.
            active.erase(std::remove(active.begin(), active.end(), transfer), active.end());
            if (transfer != nullptr) {
                Finish(transfer, code);
            }
        }
        if (!active.empty()) {
            // Wakes for socket activity, a new request or the stop; at the latest after 100 ms
            // to look for cancelled transfers.
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
        }
    }
    // Quitting: whatever is still in flight is dropped unanswered.
    for (Transfer* t : active) {
        drop(t);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Jobs that never reached Begin were counted by Start, so they are subtracted here in one go.
    // The lock is taken only after the loop above, as drop locks the same mutex.
    inFlight_ -= static_cast<int>(queue_.size());
    queue_.clear();
}

// Sets up one transfer and hands it to the multi handle. It either ends with the transfer in the
// active list, or deletes it and lowers the count, so the caller has nothing to clean up.
void CurlWebClient::Begin(Job job, std::vector<Transfer*>& active) {
    auto* t = new Transfer();
    t->job = std::move(job);
    t->maxBody = options_.maxBodyBytes;
    t->easy = curl_easy_init();
    // Delivers the error and deletes the transfer, so each caller must return right after it. It
    // does not touch the multi handle, and so fits only before the handle has been added.
    auto fail = [&](const std::string& why) {
        WebResult failed;
        failed.error = why;
        t->job.deliver(std::move(failed));
        delete t;
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
    };
    if (t->job.isCancelled()) {
        delete t;
        std::lock_guard<std::mutex> lock(mutex_);
        --inFlight_;
        return;
    }
    if (t->easy == nullptr) {
        fail("the web client could not start a request");
        return;
    }
    CURL* e = t->easy;
    bool good = true;
    // One refused option is enough to clear good, which is checked once before the transfer
    // starts. A request therefore never runs with, say, the protocol limit missing.
    auto set = [&](CURLoption option, auto value) {
        if (curl_easy_setopt(e, option, value) != CURLE_OK) {
            good = false;
        }
    };
    using WriteFn = size_t (*)(char*, size_t, size_t, void*);
    WriteFn write = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The cap is counted as bytes arrive: a server that announces no length (chunked) or a
        // wrong one is stopped all the same.
        if (n > transfer->maxBody - transfer->body.size()) {
            // The stored body never exceeds maxBody, so the subtraction cannot wrap. With a cap of
            // 65536 and 65000 bytes stored, 536 still fit: a chunk of 600 is refused whole, and
            // the flag tells Finish why the transfer broke off.
            transfer->overCap = true;
            return 0;  // anything but n aborts the transfer
        }
        transfer->body.append(data, n);
        return n;
    };

    set(CURLOPT_URL, t->job.request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(t));
    set(CURLOPT_ERRORBUFFER, t->error);
    set(CURLOPT_WRITEFUNCTION, write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t));
    set(CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    set(CURLOPT_PROTOCOLS_STR, "https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
#else
    set(CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
    set(CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTPS));
#endif
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, options_.maxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) {
        set(CURLOPT_CAINFO, options_.caFile.c_str());
    }
    set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
    // The pattern "*" matches every host, which overrides proxy settings from the environment.
    if (!options_.useProxy) {
        set(CURLOPT_NOPROXY, "*");
    }
    set(CURLOPT_USERAGENT, "VelmoraFarm/" VELMORA_VERSION);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Leaving during a name look-up must not wait for the resolver thread.
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    if (t->job.request.method == "POST") {
        // The size has to be set before the copy: libcurl then copies exactly that many bytes,
        // including zero bytes, instead of stopping at the first one.
        const std::string& body = t->job.request.body;
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        set(CURLOPT_COPYPOSTFIELDS, body.c_str());
        // Without a content type libcurl sends its own default for a POST,
        // application/x-www-form-urlencoded.
        if (!t->job.request.contentType.empty()) {
            t->headers = curl_slist_append(t->headers,
                                           ("Content-Type: " + t->job.request.contentType).c_str());
        }
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
        set(CURLOPT_HTTPHEADER, t->headers);
    } else if (t->job.request.method != "GET") {
        fail("unsupported request method " + t->job.request.method);
        return;
    }
    if (!good) {
        fail("the web client could not set up the request");
        return;
    }
    // From here on the handle must be removed from the multi handle before it is deleted, as drop
    // and Run do.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        fail("the web client could not start the request");
        return;
    }
    active.push_back(t);
}

// Turns a completed transfer into a result, delivers it and frees the transfer. Run has already
// removed the handle from the multi handle.
void CurlWebClient::Finish(Transfer* t, int code) {
    WebResult result;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    const auto curlCode = static_cast<CURLcode>(code);
    // Checked first, because a write callback that refuses data shows up as a general write error.
    // The second case is libcurl itself refusing an announced length above the cap.
    if (t->overCap || curlCode == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is longer than " + std::to_string(t->maxBody) + " bytes";
    } else if (curlCode != CURLE_OK) {
        // The buffer usually holds more detail than the generic text, but libcurl may leave it
        // empty. The partial body is left out, though the status may already be set: a time-out
        // halfway through can give 200 with an error.
        result.error = t->error[0] != '\0' ? std::string(t->error) : curl_easy_strerror(curlCode);
    } else if (status < 200 || status > 299) {
        result.error = "HTTP " + std::to_string(status);
        result.body = std::move(t->body);
    } else {
        result.body = std::move(t->body);
    }
    // The requester may have gone away since the last cancel check in Run.
    if (!t->job.isCancelled()) {
        t->job.deliver(std::move(result));
    }
    delete t;
    std::lock_guard<std::mutex> lock(mutex_);
    --inFlight_;
}
