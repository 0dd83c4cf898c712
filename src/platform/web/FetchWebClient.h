#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/net/WebClient.h"

// The web client of the browser build: the page's fetch, with the same rules as the desktop's
// libcurl client:
// - https only: an address that is not https is refused before anything is sent, and an
//   answer that arrives from elsewhere after redirects is refused too; the browser verifies
//   the server's certificate and name itself (and follows at most its own 20 redirects; the
//   count cannot be set from a page);
// - an answer body longer than maxBodyBytes is an error, counted as it streams in;
// - no answer within connectTimeoutMs, or no whole answer within totalTimeoutMs, is an error.
// A status outside 200-299 is an error ("HTTP 404"). Results come back through the job's
// deliver, which hands them to the main thread like any other client's. Destroying the client
// aborts what is in flight (those results are never delivered).
class FetchWebClient final : public WebClient {
public:
    struct Options {
        std::string caFile;  // the browser's own certificates are used; kept for the same call
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        std::size_t maxBodyBytes = 64 * 1024;
        long maxRedirects = 5;
    };

    FetchWebClient();
    explicit FetchWebClient(Options options);
    ~FetchWebClient() override;
    FetchWebClient(const FetchWebClient&) = delete;
    FetchWebClient& operator=(const FetchWebClient&) = delete;

    void Start(Job job) override;

    // The page's answer to request `id` (called from JavaScript).
    static void Finished(int id, int status, const char* error, const char* body, int length);

private:
    Options options_;
    std::map<int, Job> inFlight_;
    static inline FetchWebClient* current_ = nullptr;
    static inline int nextId_ = 1;
};
