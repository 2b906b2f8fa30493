#pragma once
// A piece of work run on a worker thread where the platform has threads, and
// at once on the caller's thread where it has none (the web build): the frame
// loop polls Done() (a routine awaits Until it) and takes the result on its
// own thread. The work must own what it touches (capture by value); a job
// dropped early waits for its work to end.

#include <chrono>
#include <future>
#include <thread>
#include <utility>

template <class T>
class WorkerJob {
public:
    template <class Work>
    explicit WorkerJob(Work work) {
        if (ThreadsAvailable()) {
            future_ = std::async(std::launch::async, std::move(work));
        } else {
            std::promise<T> done;
            done.set_value(work());
            future_ = done.get_future();
        }
    }

    bool Done() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // The result, once: waits for it when it is not Done yet.
    T Take() { return future_.get(); }

    static bool ThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return false;
#else
        return std::thread::hardware_concurrency() > 1;
#endif
    }

private:
    std::future<T> future_;
};
