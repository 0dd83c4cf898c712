/*
 * Records requests and answers them from a standing reply instead of a network. Start either
 * delivers at once or, while that reply is silence, parks the job in waiting_; SetReply and
 * AnswerWaiting later release the parked jobs through Deliver.
 */
#include "platform/headless/ScriptedWeb.h"

#include <algorithm>

void ScriptedWeb::Deliver(Job& job, const Reply& reply) {
    WebResult result;
    if (reply.kind == Reply::Kind::Fail) {
        result.error = reply.text.empty() ? "no network" : reply.text;
    } else {
        result.status = reply.status;
        result.body = reply.text;
        // Status 404 with a text gives both the body and the error "HTTP 404"; 204 gives no error.
        if (reply.status < 200 || reply.status > 299) {
            result.error = "HTTP " + std::to_string(reply.status);
        }
    }
    job.deliver(std::move(result));
}

void ScriptedWeb::Start(Job job) {
    seen_.push_back(
        {job.request.method, job.request.url, job.request.contentType, job.request.body});
    if (reply_.kind == Reply::Kind::Silent) {
        waiting_.push_back(std::move(job));
        return;
    }
    Deliver(job, reply_);
}

void ScriptedWeb::SetReply(Reply reply) {
    reply_ = std::move(reply);
    if (reply_.kind != Reply::Kind::Silent) {
        AnswerWaiting(reply_);
    }
}

void ScriptedWeb::AnswerWaiting(const Reply& reply) {
    if (reply.kind == Reply::Kind::Silent) {
        return;
    }
    // The list is emptied before delivering, so a job parked during a delivery cannot disturb this
    // loop.
    std::vector<Job> answered;
    answered.swap(waiting_);
    for (Job& job : answered) {
        if (!job.isCancelled()) {
            Deliver(job, reply);
        }
    }
}

int ScriptedWeb::WaitingCount() const {
    return static_cast<int>(std::count_if(waiting_.begin(), waiting_.end(),
                                          [](const Job& job) { return !job.isCancelled(); }));
}
