#pragma once

#include <string>
#include <vector>

#include "platform/net/WebClient.h"

// The web as a headless run has it: nothing leaves the machine; a test or a play script says
// how requests are answered. Requests wait (silence) until told otherwise; answers reach the
// requester through the main thread like real ones, in the next frame's Callbacks phase.
//
//     web.SetReply(ScriptedWeb::Reply::Answer("NoTouchFullScreenTime:300"));  // net answer ...
//     web.SetReply(ScriptedWeb::Reply::Fail("no route to host"));            // net fail ...
//     web.SetReply(ScriptedWeb::Reply::Silent());                            // net silent
class ScriptedWeb final : public WebClient {
public:
    struct Reply {
        enum class Kind { Silent, Answer, Fail };
        Kind kind = Kind::Silent;
        std::string text;  // Answer: the body; Fail: the error text
        int status = 200;  // Answer: the HTTP status (outside 200-299 it is an error)

        static Reply Silent() { return {}; }
        static Reply Answer(std::string body, int status = 200) {
            return {Kind::Answer, std::move(body), status};
        }
        static Reply Fail(std::string error) { return {Kind::Fail, std::move(error), 0}; }
    };

    // A request as it was asked for.
    struct Seen {
        std::string method;
        std::string url;
        std::string contentType;
        std::string body;
    };

    void Start(Job job) override;

    // From now on requests get this reply, and so do those waiting now (unless it is silence).
    void SetReply(Reply reply);
    // Answers only the requests waiting now; later ones get the standing reply.
    void AnswerWaiting(const Reply& reply);

    const Reply& reply() const { return reply_; }
    // Requests waiting for an answer (those whose requester went away not counted).
    int WaitingCount() const;
    // Every request started, oldest first.
    const std::vector<Seen>& requests() const { return seen_; }
    void ClearRequests() { seen_.clear(); }

private:
    static void Deliver(Job& job, const Reply& reply);

    Reply reply_;
    std::vector<Job> waiting_;
    std::vector<Seen> seen_;
};
