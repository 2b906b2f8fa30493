/*
 * Carries the steps shared by request loaders: binding a request, then reporting its progress and
 * its single outcome. Init must come first, because the reporting methods dereference the request.
 * Complete and Fail share one flag, so whichever comes first wins, ends the routine, closes the
 * log record and only then calls back.
 */
#include "lumoras/LM_Loader.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "lumoras/Lumoras.h"

LM_Loader& LM_Loader::Init(std::shared_ptr<LM_Asset> request, const std::string& basePath) {
    asset = std::move(request);
    const std::string& id = asset->assetId;
    asset->SetBasePathAndUrl(basePath, Lumoras::IsAbsoluteURL(id) ? id : basePath + id);
    if (asset->log) {
        asset->log->url = asset->url();
        asset->log->loader = LoaderName();
        asset->log->startTime = static_cast<float>(Time::RealTimeSinceStart());
        asset->log->status = LM_LogStatus::START;
        asset->log->progress = 0;
    }
    return *this;
}

std::string LM_Loader::ToString() const { return "LM_Loader<" + LoaderName() + "> " + (asset ? asset->url() : ""); }

void LM_Loader::Update() { EndRoutine(); }

void LM_Loader::CloseLog(LM_LogStatus status, float progress, const std::string& message) {
    if (!asset->log) return;
    asset->log->finishTime = static_cast<float>(Time::RealTimeSinceStart());
    asset->log->status = status;
    asset->log->progress = progress;
    if (!message.empty()) asset->log->errorMessage = message;
    // Drops only the request's reference; the record stays in LM_Log::logs. A later call finds no
    // log and returns.
    asset->log.reset();
    LM_Log::needSort = true;
}

void LM_Loader::Complete(const LM_Object& loaded) {
    if (reported_) return;
    reported_ = true;
    const auto self = shared_from_this();  // the callback may drop this loader
    if (started() && !ended()) EndRoutine();
    CloseLog(LM_LogStatus::COMPLETE, 1, "");
    if (onComplete) onComplete(loaded);
}

void LM_Loader::Fail(bool critical, const std::string& message) {
    if (reported_) return;
    reported_ = true;
    const auto self = shared_from_this();
    if (started() && !ended()) EndRoutine();
    CloseLog(LM_LogStatus::ERROR, 0, message);
    if (onError) onError(critical, message);
}

void LM_Loader::Progress(std::int64_t loaded, std::int64_t total) {
    // A report that comes too early is dropped, not postponed, so the last bytes may go unreported
    // here.
    if (Time::RealTimeSinceStart() - asset->lastProgressTime() < ProgressInterval) return;
    // Weights are 32-bit: 3,000,000,000 bytes become 2,147,483,647, and a negative size becomes 0.
    const auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<std::int32_t>::max()));
    };
    asset->SetSelfWeights(clamp(loaded), clamp(total));
    asset->TriggerOnProgress(true, 0);
}
