/*
 * Carries one set of values through fetching, activating and reading, and mirrors it to the cache
 * file. FetchAsync decides from the stored times whether Request is needed, and TakeAnswer puts a
 * good document into the fetched values. ActivateAsync is a separate step for the caller to take
 * after a fetch.
 */
#include "services/HttpRemoteConfig.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"
#include "engine/net/WebRequest.h"
#include "services/Async.h"

namespace {
// Completions reach the caller on the frame loop, at the scheduler's next pass.
void Deliver(const RemoteConfigService::Done& done, bool ok) {
    if (!done) return;
    // If Async does not take the call, done runs right here, so the caller still gets an answer.
    if (!Async::Call([done, ok] { done(ok); })) done(ok);
}
}  // namespace

HttpRemoteConfig::HttpRemoteConfig(std::string url, std::string cachePath, double requestLimitSeconds)
    : url_(std::move(url)),
      cachePath_(std::move(cachePath)),
      requestLimitSeconds_(requestLimitSeconds),
      values_(std::make_shared<RemoteConfigValues>()) {
    std::error_code ec;
    if (!std::filesystem::exists(cachePath_, ec)) return;
    auto text = ReadTextFile(cachePath_);
    if (!text || !values_->FromLine(text->substr(0, text->find('\n'))))
        Log::Warning("RemoteConfig: the cache " + cachePath_ + " is damaged or of another version; not used");
}

std::int64_t HttpRemoteConfig::UnixNow() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void HttpRemoteConfig::SetDefaultsAsync(Values defaults, Done done) {
    values_->defaults = std::move(defaults);
    Deliver(done, true);
}

void HttpRemoteConfig::SetConfigSettingsAsync(RemoteConfigSettings settings, Done done) {
    settings_ = settings;
    Deliver(done, true);
}

void HttpRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiry, Done done) {
    const RemoteConfigValues& values = *values_;
    const std::int64_t now = UnixNow();
    // With a fetch at 1000 and an expiry of 3600, 4599 is answered from the cache and 4600 is not.
    // A fetchTime in the future, as after the clock was set back, does not count as fresh.
    if (values.hasFetched && now >= values.fetchTime && now - values.fetchTime < cacheExpiry.count())
        return Deliver(done, true);
    if (url_.empty()) return Deliver(done, false);
    // Times are in seconds and the interval in milliseconds: 4 seconds after an attempt gives
    // 4000, which an interval of 5000 refuses.
    const std::int64_t sinceAttempt = (now - values.attemptTime) * 1000;
    if (values.attemptTime > 0 && sinceAttempt >= 0 && sinceAttempt < settings_.minimumFetchIntervalMs)
        return Deliver(done, false);
    Request(std::move(done));
}

void HttpRemoteConfig::Request(Done done) {
    // Noted before the answer is known, so a failed attempt also counts towards the minimum
    // interval.
    values_->attemptTime = UnixNow();
    double limit = requestLimitSeconds_;
    // The shorter limit wins: 10 seconds and a timeout of 4000 ms give 4.
    if (settings_.fetchTimeoutMs > 0) limit = std::min(limit, double(settings_.fetchTimeoutMs) / 1000);
    auto request = WebRequest::Get(url_, limit);
    std::weak_ptr<RemoteConfigValues> alive = values_;
    auto finished = [request] { return request->isDone(); };
    auto answer = [this, request, alive, done] {
        // values_ dies with this object, so alive must be tested before TakeAnswer touches any
        // member.
        bool ok = !alive.expired() && TakeAnswer(request->error(), request->text());
        if (done) done(ok);
    };
    if (!Async::Wait(finished, answer)) Deliver(done, false);
}

bool HttpRemoteConfig::TakeAnswer(const std::string& error, const std::string& body) {
    std::string fault = error;
    std::optional<Values> document;
    if (fault.empty()) document = RemoteConfigValues::ParseDocument(body, &fault);
    if (!document) {
        Log::Warning("RemoteConfig: fetch from " + url_ + " failed: " + fault);
        // Nothing fetched has changed, but the new attemptTime has to outlast a restart.
        SaveCache();
        return false;
    }
    values_->fetched = std::move(*document);
    values_->hasFetched = true;
    values_->fetchTime = UnixNow();
    SaveCache();
    return true;
}

void HttpRemoteConfig::ActivateAsync(Done done) {
    bool changed = values_->Activate();
    if (changed) SaveCache();
    Deliver(done, changed);
}

std::int64_t HttpRemoteConfig::GetLong(const std::string& key) const { return values_->GetLong(key); }

void HttpRemoteConfig::SaveCache() const { WriteTextFileAtomically(cachePath_, values_->ToLine() + "\n"); }
