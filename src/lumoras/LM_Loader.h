#pragma once
// A request loader: fetches the object of one request from one location
// and reports completion, failure (with a critical flag) and progress to
// the request's updater. Its load routine is the loader itself, started by
// Load(); the base waits one frame and ends.
//
// Critical failures are a found file or resource of the wrong kind; a
// missing file or a web error is not critical. The updater decides what a
// failure means for the request.

#include <functional>
#include <memory>
#include <string>

#include "lumoras/LM_Asset.h"
#include "lumoras/LM_Routine.h"

class LM_Loader : public LM_Routine {
public:
    using CompleteCallback = std::function<void(const LM_Object&)>;
    using ErrorCallback = std::function<void(bool critical, const std::string&)>;

    virtual std::string LoaderName() const { return ""; }
    // Keeps the request, stores basePath as its base path and sets its url
    // (the id itself when absolute, else base path + id); opens its log record.
    virtual LM_Loader& Init(std::shared_ptr<LM_Asset> asset, const std::string& basePath);
    virtual bool IsCached() const { return false; }
    void Load() { StartRoutine(); }
    std::string ToString() const override;

    std::shared_ptr<LM_Asset> asset;
    CompleteCallback onComplete;
    ErrorCallback onError;

    // Request loaders report progress at most this often (seconds of real time).
    static constexpr double ProgressInterval = 0.02;

protected:
    void Update() override;
    void Complete(const LM_Object& loaded);
    void Fail(bool critical, const std::string& message);
    void Progress(std::int64_t loaded, std::int64_t total);
    // The request's type is T.
    template <class T> bool Wants() const { return asset->typeT == std::type_index(typeid(T)); }

private:
    // A loader reports once: later completions or failures are ignored.
    bool reported_ = false;
    void CloseLog(LM_LogStatus status, float progress, const std::string& message);
};
