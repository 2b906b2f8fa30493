/*
 * Collects processes into named groups and completes each group with the results of its children.
 * Open groups form a shared stack: new requests and nested groups attach to the top one, and
 * ending a group only pops it, while loading goes on. From then on children drive the group
 * through status notifications, which start it, pass on progress, fail it or complete it.
 */
#include "lumoras/LM_Group.h"

#include <algorithm>

#include "engine/core/Log.h"

std::map<std::string, std::weak_ptr<LM_Group>> LM_Group::groupMap;
std::vector<std::shared_ptr<LM_Group>> LM_Group::openedGroups;
std::int32_t LM_Group::nextInternalId = 0;

std::shared_ptr<LM_Group> LM_Group::BeginGroup(const std::string& name) {
    auto group = std::make_shared<LM_Group>(name);
    group->internalId = nextInternalId++;
    // Link before the push: afterwards back() would be the new group itself, which AddDependency
    // refuses.
    if (!openedGroups.empty()) openedGroups.back()->AddDependency(group, false);
    openedGroups.push_back(group);
    // A reused name points to the newest group; the earlier one keeps running but can no longer be
    // looked up.
    groupMap[name] = group;
    return group;
}

void LM_Group::EndGroup(const std::string& verifyGroupName) {
    if (openedGroups.empty()) return;
    const std::shared_ptr<LM_Group> last = openedGroups.back();
    openedGroups.pop_back();
    if (!verifyGroupName.empty() && verifyGroupName != last->groupName) {
        Log::Warning("Begin/End Group not matched !\n Expecting to End group with name <" + verifyGroupName +
                     "> but the last opened group was <" + last->groupName + ">");
    }
}

std::shared_ptr<LM_Group> LM_Group::GetGroup(const std::string& name) {
    auto found = groupMap.find(name);
    if (found == groupMap.end()) return nullptr;
    auto group = found->second.lock();
    if (!group) groupMap.erase(found);
    return group;
}

std::shared_ptr<LM_Group> LM_Group::Current() { return openedGroups.empty() ? nullptr : openedGroups.back(); }

void LM_Group::Add(const std::shared_ptr<LM_Process>& asset) {
    if (!openedGroups.empty()) openedGroups.back()->AddDependency(asset, true);
}

void LM_Group::AddLoaded(const std::string& id, const LM_Object& data) {
    if (!openedGroups.empty()) openedGroups.back()->loadedDict[id] = data;
}

void LM_Group::AddLoadedContent(const std::string& url, const LM_Object& data) { loadedDict[url] = data; }

void LM_Group::OnChildrenStatus(LM_Process* child) {
    if (isDone()) return;
    // The first notification from a child starts the group. It must reach Dependency here, since
    // TriggerOnError and TriggerOnComplete refuse a status that is not in progress.
    if (_status == LM_ProcessStatus::Idle) {
        TriggerOnStart();
        _wSelfLoaded = _wSelfTotal = _wLoaded = _wTotal = 0;
        _status = LM_ProcessStatus::Dependency;
        TriggerOnProgress(false, 0);
    }
    if (child->isProgress()) {
        TriggerOnProgress(true, GROUP_PROGRESS_DELAY);
        return;
    }
    if (!child->isDone()) return;
    if (!HasChild(child)) {
        Log::Warning("OnDependencyStatus() - Something wrong \n" + child->ToString() +
                     "\n not found in _dependencies of \n" + ToString());
        return;
    }
    if (IsImportant(child) && child->isError()) {
        TriggerOnError("OnDependencyStatus() - Failed to load important asset \n" + child->ToString() +
                       "\n in group \n" + ToString());
        return;
    }
    // Needed before completion, whose final progress report does not recalculate.
    RecalculateWeights();
    // Complete once every child is done: equal weights alone would let a
    // group finish while a child has not started yet (its weights still 0),
    // and would never finish after an unimportant child failed part-way.
    const auto& children = Children();
    if (std::all_of(children.begin(), children.end(), [](const Child& c) { return c.process->isDone(); })) {
        CompleteWithResults();
    }
}

void LM_Group::CompleteWithResults() {
    TriggerOnProgress(false, 0);
    // Children are written over the entries added by hand, so a child's result wins for an equal
    // key. Failed children and nested groups, which have no result key, add nothing.
    std::map<std::string, LM_Object> results = loadedDict;
    for (const Child& child : Children()) {
        const auto key = child.process->ResultKey();
        if (key && child.process->isComplete()) results[*key] = child.process->loadedData;
    }
    // Stored before the trigger so that completion callbacks already see the full dictionary.
    loadedDict = results;
    TriggerOnComplete(results);
}
