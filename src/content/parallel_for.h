// Runs independent jobs on the machine's cores: every sprite and every clip is made on its own, so
// generating them side by side cuts the start-up wait without changing a single sample or pixel.
#pragma once

#include <cstddef>
#include <functional>

namespace Content {

// Calls job(i) for every i in [0, count), on up to `threads` threads (0: one per core). Returns when
// all have finished; the first exception a job throws is rethrown here.
void ParallelFor(size_t count, const std::function<void(size_t)>& job, unsigned threads = 0);

}  // namespace Content
