#pragma once

#include <string>

// What a finished web request gives: the body of a good answer, or an error text.
struct WebResult {
    std::string error;  // empty when the request succeeded (a 2xx answer)
    int status = 0;     // HTTP status of the last answer; 0 when none came
    std::string body;   // the answer's body (also kept for an error status)

    bool ok() const { return error.empty(); }
};
