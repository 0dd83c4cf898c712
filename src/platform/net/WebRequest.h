#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/WebClient.h"
#include "platform/net/WebResult.h"

// One web request as game code sees it: made with Get or Post, sent through the installed
// WebClient, done once its result has arrived on the main thread (in the Callbacks phase of a
// later frame, never inside Send). Only https addresses are fetched; any other address fails
// without a request being made.
//
//     WebRequest request = WebRequest::Get(url);
//     request.Send();
//     co_await WaitUntil([&request] { return request.isDone(); });
//     if (request.result().ok()) Use(request.result().body);
//
// Dropping a request that is not done cancels it: its result is never delivered and its
// callback never runs, so a request may safely belong to a component that goes away.
class WebRequest {
public:
    using Callback = std::function<void(const WebResult&)>;

    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string contentType, std::string body);

    WebRequest() = default;  // no request
    WebRequest(WebRequest&&) noexcept = default;
    WebRequest& operator=(WebRequest&& other) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // Sends it once (later calls do nothing); `done` runs on the main thread with the result.
    void Send(Callback done = {});

    bool IsValid() const { return state_ != nullptr; }
    bool isSent() const;
    bool isDone() const;
    // The result once done; empty before.
    const WebResult& result() const;
    const std::string& url() const;

    // Whether the address is one we fetch: https:// (any letter case) and a host.
    static bool IsHttps(std::string_view url);

private:
    struct State;
    void Cancel();

    std::shared_ptr<State> state_;
};
