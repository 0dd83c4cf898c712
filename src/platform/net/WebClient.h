#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebResult.h"

// The service that carries out web requests: libcurl in the game (CurlWebClient), a scripted
// stand-in in headless runs (ScriptedWeb). Game code does not talk to it directly; it makes a
// WebRequest, which goes through the client installed here. Until one is installed, every
// request fails with "no network".
class WebClient {
public:
    struct Request {
        std::string method = "GET";  // GET or POST
        std::string url;
        std::string contentType;  // POST only
        std::string body;         // POST only
    };

    // One request handed to a client. `deliver` takes the result exactly once, from any thread;
    // it hands the result to the main thread. A job whose `cancelled` flag is set may be
    // dropped without delivering (its requester is gone).
    struct Job {
        Request request;
        std::shared_ptr<const std::atomic<bool>> cancelled;
        std::function<void(WebResult)> deliver;

        bool isCancelled() const { return cancelled != nullptr && cancelled->load(); }
    };

    virtual ~WebClient() = default;

    // Starts the job; the call returns at once. Main thread only.
    virtual void Start(Job job) = 0;

    // Installs the client requests go through; nullptr goes back to the built-in one that
    // fails every request. The caller keeps the client alive while it is installed.
    static void Use(WebClient* client);
    static WebClient& Current();
};
