#include "session/ExactWorker.h"

// The browser build runs no threads: the solver is not offered there.
bool ExactWorker::Available() { return false; }

ExactWorker::~ExactWorker() = default;

void ExactWorker::SetAnswerHook(std::function<void()>) {}

void ExactWorker::Submit(ExactJob) {}

void ExactWorker::Cancel() {}

std::optional<ExactResult> ExactWorker::Take() { return std::nullopt; }

bool ExactWorker::Busy() const { return false; }

void ExactWorker::Loop() {}
