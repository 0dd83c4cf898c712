#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/WebClient.h"

// The web client the game ships: libcurl on one worker thread, results handed to the main
// thread. Safe by default:
// - https only, also for redirects (at most maxRedirects of them);
// - the server's certificate and host name are verified against the system's certificates,
//   or against caFile when one is given (tests, --ca-file);
// - an answer body longer than maxBodyBytes is an error, counted as it arrives (also when the
//   server announces no length);
// - a connection must be made within connectTimeoutMs and the whole request done within
//   totalTimeoutMs, so no request holds the thread for good.
// A status outside 200-299 is an error ("HTTP 404"). Destroying the client aborts what is in
// flight (those results are never delivered) and joins the worker: quitting never waits for
// the network.
class CurlWebClient final : public WebClient {
public:
    struct Options {
        std::string caFile;  // certificates (PEM) to trust instead of the system's; empty: system
        long connectTimeoutMs = 10'000;
        long totalTimeoutMs = 30'000;
        std::size_t maxBodyBytes = 64 * 1024;
        long maxRedirects = 5;
        bool useProxy = true;  // the environment's proxy settings; tests of loopback turn it off
    };

    CurlWebClient();
    explicit CurlWebClient(Options options);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    void Start(Job job) override;

    const Options& options() const { return options_; }
    // Requests started and not yet delivered or dropped (any thread).
    int InFlight() const;

private:
    struct Transfer;
    void Run();
    void Begin(Job job, std::vector<Transfer*>& active);
    void Finish(Transfer* transfer, int code);

    Options options_;
    void* multi_ = nullptr;  // CURLM*, made here so Start can wake the worker
    std::thread worker_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Job> queue_;
    int inFlight_ = 0;
    bool stopping_ = false;
};
