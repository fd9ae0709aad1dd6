// Runs independent jobs on the machine's cores. Jobs that share nothing (the content code makes every
// sprite and every clip on its own) finish sooner side by side, with the same results as one by one.
#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

// Calls job(i) for every i in [0, count), on up to `threads` threads (0: one per core). Returns when
// all have finished; the first exception a job throws is rethrown here.
void ParallelFor(size_t count, const std::function<void(size_t)>& job, unsigned threads = 0);

}  // namespace Engine
