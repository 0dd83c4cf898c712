/*
 * Turns frame-start marks into averages held in static fields. FrameBegun reads both clocks and
 * passes them to FrameBegunAt, which counts frames until an interval is full, publishes the
 * figures and starts the next interval at that same mark.
 */
#include "platform/engine/time/FrameStats.h"

#include <chrono>
#include <cstdio>
#include <ctime>

double FrameStats::ProcessCpuSeconds() {
    timespec t{};
    // If the process clock cannot be read, the C library's coarser processor time stands in.
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0)
        return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double FrameStats::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double FrameStats::cpuSeconds() {
    return firstCpu_ < 0.0 ? 0.0 : lastCpu_ - firstCpu_;
}

void FrameStats::AppendCpuPerFrame(std::string& line) {
    if (fps_ <= 0.0f)
        return;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "  CPU %.2f ms", static_cast<double>(cpuMsPerFrame_));
    line += buffer;
}

void FrameStats::FrameBegun() {
    FrameBegunAt(SteadySeconds(), ProcessCpuSeconds());
}

void FrameStats::FrameBegunAt(double realSeconds, double cpuSeconds) {
    ++frames_;
    if (firstCpu_ < 0.0)
        firstCpu_ = cpuSeconds;
    lastCpu_ = cpuSeconds;
    if (intervalReal_ < 0.0 || realSeconds < intervalReal_) {
        intervalReal_ = realSeconds;  // the first frame, or a clock that went back: start over
        intervalCpu_ = cpuSeconds;
        intervalFrames_ = 0;
        return;
    }
    // The opening mark was not counted, so this counts completed frames and is at least 1 when
    // divided by.
    ++intervalFrames_;
    const double real = realSeconds - intervalReal_;
    if (real < kInterval)
        return;
    // With 30 frames in 0.5 s and 0.15 s of CPU time, this gives 60 fps, 5 ms per frame and 30
    // percent.
    const double cpu = cpuSeconds > intervalCpu_ ? cpuSeconds - intervalCpu_ : 0.0;
    const auto n = static_cast<double>(intervalFrames_);
    fps_ = static_cast<float>(n / real);
    cpuMsPerFrame_ = static_cast<float>(cpu * 1000.0 / n);
    cpuPercent_ = static_cast<float>(cpu * 100.0 / real);
    intervalReal_ = realSeconds;
    intervalCpu_ = cpuSeconds;
    intervalFrames_ = 0;
}

void FrameStats::Reset() {
    fps_ = 0.0f;
    cpuMsPerFrame_ = 0.0f;
    cpuPercent_ = 0.0f;
    frames_ = 0;
    intervalFrames_ = 0;
    intervalReal_ = -1.0;
    intervalCpu_ = 0.0;
    firstCpu_ = -1.0;
    lastCpu_ = 0.0;
}
