#pragma once
// The common base of everything in the asset library that has a status, a
// weighted progress, callbacks and dependencies: requests and groups.
//
// Status moves Idle/Validate -> Start -> Download or Dependency (in
// progress) -> Error or Complete (done); each trigger happens at most once,
// so each callback list fires at most once. Every change notifies the
// processes that depend on this one (its parents) through OnChildrenStatus.
//
// Ownership: processes are held by shared_ptr. A parent holds its children
// (dependencies) strongly; a child knows its parents by plain pointer, and
// each side unlinks itself from the other when it is destroyed.
//
// Sections: 1. status and weights  2. triggers  3. dependencies  4. waiting

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "lumoras/LM_Event.h"
#include "lumoras/LM_Object.h"

enum class LM_ProcessStatus : std::int32_t {
    Idle = 0,
    Validate = 1,
    Start = 2,
    Download = 3,
    Dependency = 4,
    Wait4Retry = 5,
    Error = 6,
    Cancel = 7,
    Complete = 8,
};

const char* LM_StatusName(LM_ProcessStatus status);

class LM_Process : public std::enable_shared_from_this<LM_Process> {
public:
    LM_Process() = default;
    virtual ~LM_Process();
    LM_Process(const LM_Process&) = delete;
    LM_Process& operator=(const LM_Process&) = delete;

    // --- 1. Status and weights -------------------------------------------------
    LM_ProcessStatus status() const { return _status; }
    // Setting the status notifies every parent.
    void set_status(LM_ProcessStatus value);
    // _wLoaded / _wTotal, 0 when the total is 0.
    float progress() const;
    std::int32_t wLoaded() const { return _wLoaded; }
    std::int32_t wTotal() const { return _wTotal; }
    double lastProgressTime() const { return _lastProgressTime; }
    virtual bool isProgress() const;
    virtual bool isComplete() const { return _status == LM_ProcessStatus::Complete; }
    virtual bool isError() const { return _status == LM_ProcessStatus::Error; }
    virtual bool isDone() const;

    // The key under which a group reports this process's result; only
    // requests have one.
    virtual std::optional<std::string> ResultKey() const { return std::nullopt; }
    virtual std::string TypeName() const { return "LM_Process"; }
    virtual std::string ToString() const;

    // --- 2. Triggers -------------------------------------------------------------
    virtual void BubbleDependencyStatus();
    virtual void TriggerOnStart();
    // Reports progress unless minDelay > 0 and the last report is younger
    // than minDelay seconds of real time; calculate recomputes the weights.
    virtual void TriggerOnProgress(bool calculate, float minDelay);
    virtual void TriggerOnError(const std::string& message);
    virtual void TriggerOnComplete(const LM_Object& loaded);

    // --- 3. Dependencies ---------------------------------------------------------
    // Makes this process depend on child; refused (with a warning) for
    // itself, an existing link either way, or a link that closes a cycle.
    void AddDependency(const std::shared_ptr<LM_Process>& child, bool important);
    bool HasChild(const LM_Process* child) const;
    bool IsImportant(const LM_Process* child) const;
    std::size_t ParentCount() const { return _parents.size(); }
    std::size_t ChildCount() const { return _children.size(); }

    // --- 4. Waiting ----------------------------------------------------------------
    // co_await process->Wait(): resumes in the first frame check after the
    // process is done. The process must outlive the wait.
    class DoneWait : public RoutineWait {
    public:
        explicit DoneWait(const LM_Process* process) : process_(process) {}
        bool await_ready() const { return process_->isDone(); }
        bool Ready() const override { return process_->isDone(); }

    private:
        const LM_Process* process_;
    };
    DoneWait Wait() const { return DoneWait(this); }

    std::string error;
    LM_Object loadedData;

    LM_Event<> _onStart;
    LM_Event<float> _onProgress;
    LM_Event<const std::string&> _onError;
    LM_Event<const LM_Object&> _onComplete;

protected:
    struct Child {
        std::shared_ptr<LM_Process> process;
        bool important = false;
    };

    virtual void OnChildrenStatus(LM_Process* /*child*/) {}
    // Own weights plus the children's.
    void RecalculateWeights();
    const std::vector<Child>& Children() const { return _children; }

    LM_ProcessStatus _status = LM_ProcessStatus::Idle;
    std::int32_t _wSelfLoaded = 0;
    std::int32_t _wSelfTotal = 0;
    std::int32_t _wLoaded = 0;
    std::int32_t _wTotal = 0;
    // Far in the past, so that the first report is never throttled.
    double _lastProgressTime = -1e9;

private:
    bool ReachesMarked();
    void Unlink(const LM_Process* child);

    bool _locked = false;
    std::vector<LM_Process*> _parents;
    std::vector<Child> _children;
};
