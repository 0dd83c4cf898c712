#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

// Runs independent jobs on a few threads. Each job writes only its own result slot, so the
// output does not depend on the number of threads or their timing.
class Parallel {
public:
    // Calls job(i) for every i in [0, count); rethrows the first exception a job threw.
    // Called from inside a job, it runs the jobs one after another on that thread.
    static void For(size_t count, const std::function<void(size_t)>& job);
    // At most four: the machine is shared with other builds.
    static unsigned Threads();
};

}  // namespace assetgen
