/*
 * Spreads the indices 0 to count - 1 over several threads, the caller's among them, and returns
 * once all have finished. Each thread draws its next index from a shared counter, so job must
 * tolerate concurrent calls in any order. An exception from job reaches the caller after the
 * joins.
 */
#include "engine/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

void ParallelFor(size_t count, const std::function<void(size_t)>& job, unsigned threads) {
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    const size_t workers = std::min<size_t>(threads, count);
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                // Only the first failure is kept. The remaining indices still run, unlike in the
                // single-threaded loop above, which stops at once.
                if (!failure) {
                    failure = std::current_exception();
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (size_t w = 1; w < workers; ++w) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace Engine
