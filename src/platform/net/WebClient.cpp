#include "platform/net/WebClient.h"

namespace {

// Without a network service every request fails (delivered like any other answer).
class NoNetwork final : public WebClient {
public:
    void Start(Job job) override {
        WebResult result;
        result.error = "no network";
        job.deliver(std::move(result));
    }
};

NoNetwork& builtIn() {
    static NoNetwork client;
    return client;
}

WebClient* installed = nullptr;

}  // namespace

void WebClient::Use(WebClient* client) {
    installed = client;
}

WebClient& WebClient::Current() {
    return installed != nullptr ? *installed : builtIn();
}
