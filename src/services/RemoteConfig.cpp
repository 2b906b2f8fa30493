/*
 * Drives the configuration service through its start-up steps as a chain of callbacks, and creates
 * a fallback service on first use if none was set. The service is looked up anew at each step, so
 * one installed midway receives the remaining steps.
 */
#include "services/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "services/HttpRemoteConfig.h"

void RemoteConfig::SetService(std::unique_ptr<RemoteConfigService> service) {
    service_ = std::move(service);
    // The defaults answer from the first read, before the chain has run.
    if (service_) service_->SetDefaultsAsync(Defaults(), nullptr);
}

RemoteConfigService& RemoteConfig::Service() {
    if (!service_)
        SetService(std::make_unique<HttpRemoteConfig>("", Paths::DataFolder() + "/" + HttpRemoteConfig::CacheFileName));
    return *service_;
}

void RemoteConfig::FetchDataAsync(std::function<void()> CallBack) {
    fetching = true;
    ++fetchCount;
    Handle<RemoteConfig> self(this);
    Log::Info("Ubub RemoteConfig: FetchDataAsync : ");
    // The steps are built last to first, because each lambda captures a copy of the one that
    // follows it. This final one calls CallBack even if the manager has gone.
    auto end = [self, CallBack](bool) {
        if (RemoteConfig* config = self.Get()) config->fetching = false;
        if (CallBack) CallBack();
    };
    auto activate = [self, end](bool) {
        // Here and in the two steps below, a destroyed manager ends the chain, and CallBack is
        // then not called.
        if (!self) return;
        Log::Info("Ubub RemoteConfig: ActivateAsync : ");
        self->Service().ActivateAsync(end);
    };
    auto fetch = [self, activate](bool) {
        if (!self) return;
        Log::Info("Ubub RemoteConfig: FetchAsync : ");
        self->Service().FetchAsync(CacheExpiry, activate);
    };
    auto settings = [self, fetch](bool) {
        if (!self) return;
        Log::Info("Ubub RemoteConfig: SetConfigSettingsAsync : ");
        self->Service().SetConfigSettingsAsync({FetchTimeoutMs, MinimumFetchIntervalMs}, fetch);
    };
    Log::Info("Ubub RemoteConfig: SetDefaultsAsync : ");
    Service().SetDefaultsAsync(Defaults(), settings);
}
