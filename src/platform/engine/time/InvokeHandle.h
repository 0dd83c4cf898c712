#pragma once

#include <cstdint>

// Names one scheduled delayed call (Component::Invoke); none (false) when nothing was scheduled.
class InvokeHandle {
public:
    InvokeHandle() = default;
    explicit InvokeHandle(std::uint64_t serial) : serial_(serial) {}

    explicit operator bool() const { return serial_ != 0; }
    std::uint64_t serial() const { return serial_; }
    friend bool operator==(InvokeHandle a, InvokeHandle b) = default;

private:
    std::uint64_t serial_ = 0;
};
