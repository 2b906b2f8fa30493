#include "session/ExactWorker.h"

bool ExactWorker::Available() { return true; }

ExactWorker::~ExactWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        pending_.reset();
    }
    cancel_ = true;
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ExactWorker::SetAnswerHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    answerHook_ = std::move(hook);
}

void ExactWorker::Submit(ExactJob job) {
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        answer_.reset();
        if (running_) cancel_ = true;
        if (!thread_.joinable()) thread_ = std::thread(&ExactWorker::Loop, this);
    }
    wake_.notify_all();
}

void ExactWorker::Cancel() {
    std::lock_guard lock(mutex_);
    pending_.reset();
    answer_.reset();
    if (running_) cancel_ = true;
}

std::optional<ExactResult> ExactWorker::Take() {
    std::lock_guard lock(mutex_);
    std::optional<ExactResult> answer = std::move(answer_);
    answer_.reset();
    return answer;
}

bool ExactWorker::Busy() const {
    std::lock_guard lock(mutex_);
    return running_ || pending_ || answer_;
}

void ExactWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        if (stop_) return;
        ExactJob job = std::move(*pending_);
        pending_.reset();
        running_ = true;
        cancel_ = false;
        lock.unlock();
        SolveAnswer answer = SolveDesk(job.desk, job.rules, job.limits, &cancel_);
        lock.lock();
        running_ = false;
        // A newer job or a cancel makes this answer stale.
        if (pending_ || cancel_) continue;
        answer_ = ExactResult{job.tag, std::move(answer)};
        // The hook runs unlocked, after the answer is stored, so the frame it
        // wakes finds the answer and a Take from it never waits on the hook.
        const std::function<void()> hook = answerHook_;
        lock.unlock();
        if (hook) hook();
        lock.lock();
    }
}
