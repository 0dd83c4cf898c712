#pragma once

#include <cstdint>
#include <string>

// What frames cost, for the frame-rate display and the log: the frame rate and the CPU time the
// whole process spends per frame (every thread: the game, the renderer's, the sound mixer's),
// averaged over the last measuring interval of real time. The engine marks every frame's start;
// the time from one start to the next is the whole turn of the loop (game, drawing, presenting,
// sleeping), so CPU per frame is what one frame really costs, and 1000 / fps minus it is what the
// loop slept. Before the first interval is over the figures read 0.
class FrameStats {
public:
    static constexpr double kInterval = 0.5;  // seconds of real time per measurement

    static float framesPerSecond() { return fps_; }
    static float cpuMillisecondsPerFrame() { return cpuMsPerFrame_; }
    // Share of one core the process used over the interval, in percent (may pass 100 with
    // threads).
    static float cpuPercent() { return cpuPercent_; }
    // Since the engine started: frames begun, process CPU seconds, real seconds.
    static std::uint64_t frames() { return frames_; }
    static double cpuSeconds();
    // "  CPU 1.25 ms" (the CPU time per frame) after the line, once there is a measurement;
    // nothing before. For the frame-rate display.
    static void AppendCpuPerFrame(std::string& line);

    // Engine side: a frame begins now (reads the process's CPU clock and a steady clock).
    static void FrameBegun();
    // The same with the clocks given (tests): real and CPU seconds since any fixed origin.
    static void FrameBegunAt(double realSeconds, double cpuSeconds);
    static void Reset();

    // The process's CPU time and a steady clock, in seconds.
    static double ProcessCpuSeconds();
    static double SteadySeconds();

private:
    static inline float fps_ = 0.0f;
    static inline float cpuMsPerFrame_ = 0.0f;
    static inline float cpuPercent_ = 0.0f;
    static inline std::uint64_t frames_ = 0;
    static inline std::uint64_t intervalFrames_ = 0;
    static inline double intervalReal_ = -1.0;  // < 0: no interval started
    static inline double intervalCpu_ = 0.0;
    static inline double firstCpu_ = -1.0;
    static inline double lastCpu_ = 0.0;
};
