#pragma once

#include <cstdint>

// Names one started step sequence; none (false) when it could not start. It stays valid as a
// name after the sequence ends; IsRunning() tells whether it still runs.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::uint64_t serial) : serial_(serial) {}

    bool IsRunning() const;
    explicit operator bool() const { return serial_ != 0; }
    std::uint64_t serial() const { return serial_; }
    friend bool operator==(CoroutineHandle a, CoroutineHandle b) = default;

private:
    std::uint64_t serial_ = 0;
};
