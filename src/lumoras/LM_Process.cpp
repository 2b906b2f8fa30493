/*
 * Runs the status machine and the dependency graph that requests and groups share. A trigger
 * checks the current status, stores the new state, calls its own listeners and then notifies the
 * parents, so a change climbs the graph one level at a time. Weights climb the same way, each
 * process adding its children's totals to its own. AddDependency keeps the graph free of cycles,
 * without which notifications could circle for ever.
 */
#include "lumoras/LM_Process.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

const char* LM_StatusName(LM_ProcessStatus status) {
    switch (status) {
        case LM_ProcessStatus::Idle:
            return "Idle";
        case LM_ProcessStatus::Validate:
            return "Validate";
        case LM_ProcessStatus::Start:
            return "Start";
        case LM_ProcessStatus::Download:
            return "Download";
        case LM_ProcessStatus::Dependency:
            return "Dependency";
        case LM_ProcessStatus::Wait4Retry:
            return "Wait4Retry";
        case LM_ProcessStatus::Error:
            return "Error";
        case LM_ProcessStatus::Cancel:
            return "Cancel";
        case LM_ProcessStatus::Complete:
            return "Complete";
    }
    return "Unknown";
}

LM_Process::~LM_Process() {
    for (LM_Process* parent : _parents) parent->Unlink(this);
    // Children may live on through other owners, so this raw pointer must leave their parent
    // lists, or their next notification would call a destroyed object.
    for (Child& child : _children) {
        auto& parents = child.process->_parents;
        parents.erase(std::remove(parents.begin(), parents.end(), this), parents.end());
    }
}

// --- 1. Status and weights ---------------------------------------------------------

void LM_Process::set_status(LM_ProcessStatus value) {
    // Notifies parents even when the value is unchanged, but fires none of the listener lists.
    _status = value;
    BubbleDependencyStatus();
}

float LM_Process::progress() const { return _wTotal == 0 ? 0.0f : float(_wLoaded) / float(_wTotal); }

bool LM_Process::isProgress() const {
    return _status == LM_ProcessStatus::Download || _status == LM_ProcessStatus::Dependency;
}

bool LM_Process::isDone() const {
    // Cancel counts as done without being an error, so a group treats a cancelled important child
    // as merely finished.
    return _status == LM_ProcessStatus::Error || _status == LM_ProcessStatus::Cancel ||
           _status == LM_ProcessStatus::Complete;
}

std::string LM_Process::ToString() const {
    return "[" + TypeName() + " id=UnknownID status=" + LM_StatusName(_status) +
           " wLoaded=" + std::to_string(_wLoaded) + " wTotal=" + std::to_string(_wTotal) + " listeners=[" +
           std::to_string(_parents.size()) + "] dependencies=[" + std::to_string(_children.size()) +
           "] errorMessage=" + error + " loadedData=" + LM_ObjectText(loadedData);
}

void LM_Process::RecalculateWeights() {
    // Each child's total already includes its own children as of its last calculation, so one
    // level is enough. Own weights 10 of 100 and a child at 30 of 50 give 40 of 150.
    _wLoaded = _wSelfLoaded;
    _wTotal = _wSelfTotal;
    for (const Child& child : _children) {
        _wLoaded += child.process->_wLoaded;
        _wTotal += child.process->_wTotal;
    }
}

// --- 2. Triggers -------------------------------------------------------------------

void LM_Process::BubbleDependencyStatus() {
    // A parent's reaction may drop its link to this process; walk a copy.
    const std::vector<LM_Process*> parents = _parents;
    for (LM_Process* parent : parents) {
        // An earlier parent's reaction may have unlinked or destroyed this one; the pointer is
        // only compared until it is found in the live list.
        if (std::find(_parents.begin(), _parents.end(), parent) != _parents.end()) parent->OnChildrenStatus(this);
    }
}

void LM_Process::TriggerOnStart() {
    if (_status != LM_ProcessStatus::Idle && _status != LM_ProcessStatus::Validate) {
        Log::Warning(std::string("TriggerOnStart() - Something wrong ! Invalid status <") + LM_StatusName(_status) +
                     ">");
        return;
    }
    _status = LM_ProcessStatus::Start;
    _onStart.Invoke();
    BubbleDependencyStatus();
}

void LM_Process::TriggerOnProgress(bool calculate, float minDelay) {
    const double now = Time::RealTimeSinceStart();
    // A throttled call also skips the weights and the parents. With a delay of 0.1, a report at
    // 5.00 s blocks one at 5.05 s but not one at 5.12 s.
    if (minDelay > 0 && now - _lastProgressTime < minDelay) return;
    if (calculate) RecalculateWeights();
    _lastProgressTime = now;
    _onProgress.Invoke(progress());
    BubbleDependencyStatus();
}

void LM_Process::TriggerOnError(const std::string& message) {
    if (!isProgress()) {
        Log::Warning(std::string("TriggerOnError() - Something wrong ! Invalid status <") + LM_StatusName(_status) +
                     "> : " + message);
        return;
    }
    error = message;
    // Set before the listeners run, so a listener that triggers an error or completion again is
    // refused.
    _status = LM_ProcessStatus::Error;
    _onError.Invoke(message);
    BubbleDependencyStatus();
}

void LM_Process::TriggerOnComplete(const LM_Object& loaded) {
    if (!isProgress()) {
        Log::Warning(std::string("TriggerOnComplete() - Something wrong ! Invalid status <") + LM_StatusName(_status) +
                     ">");
        return;
    }
    // Must precede the notification: a parent group copies loadedData from its children while it
    // reacts.
    loadedData = loaded;
    _status = LM_ProcessStatus::Complete;
    _onComplete.Invoke(loadedData);
    BubbleDependencyStatus();
}

// --- 3. Dependencies -------------------------------------------------------------

bool LM_Process::HasChild(const LM_Process* child) const {
    return std::any_of(_children.begin(), _children.end(), [&](const Child& c) { return c.process.get() == child; });
}

bool LM_Process::IsImportant(const LM_Process* child) const {
    for (const Child& c : _children)
        if (c.process.get() == child) return c.important;
    // A process that is not a child also counts as unimportant.
    return false;
}

void LM_Process::AddDependency(const std::shared_ptr<LM_Process>& child, bool important) {
    if (!child) return;
    if (child.get() == this) {
        Log::Warning("Something wrong ! Can not add self as dependency");
        return;
    }
    // Catches repeated and direct two-way links; longer cycles need the walk below.
    if (HasChild(child.get()) || child->HasChild(this)) {
        Log::Warning("Already added \n" + child->ToString() + "\n as a dependency of \n" + ToString());
        return;
    }
    _children.push_back({child, important});
    child->_parents.push_back(this);
    // The link is made first so that the walk can follow it. If A depends on B and B on C, adding
    // A under C leads from C up to B, A and back to C, which is marked.
    if (ReachesMarked()) {
        Log::Warning("Circular dependency found between LQ_Processes \n" + ToString() + "\n" + child->ToString());
        // Nothing else was added in between, so the last entry on each side is the new link.
        child->_parents.pop_back();
        _children.pop_back();
    }
}

// Walks from this process up through the parents; a process met again on
// the current path closes a cycle. Marks are cleared on the way back.
bool LM_Process::ReachesMarked() {
    if (_locked) return true;
    _locked = true;
    bool found = false;
    for (LM_Process* parent : _parents) {
        if (parent->ReachesMarked()) {
            found = true;
            // Leaves the loop rather than the function, so the mark is still cleared. A mark left
            // behind would make later links look circular, as would one kept on an ancestor
            // reached by two separate paths.
            break;
        }
    }
    _locked = false;
    return found;
}

void LM_Process::Unlink(const LM_Process* child) {
    // Drops the parent's side only; the child's own parent list is left alone.
    _children.erase(
        std::remove_if(_children.begin(), _children.end(), [&](const Child& c) { return c.process.get() == child; }),
        _children.end());
}
