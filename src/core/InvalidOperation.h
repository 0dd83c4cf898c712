#pragma once

#include <stdexcept>

// An operation that is not allowed in the object's current state.
class InvalidOperation : public std::logic_error {
public:
    using std::logic_error::logic_error;
};
