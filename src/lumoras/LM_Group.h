#pragma once
// A group collects the requests made while it is open, reports their
// combined progress and completes with a dictionary of their results.
//
//     auto group = LM_Group::BeginGroup("themes");
//     ... requests made here join the group ...
//     LM_Group::EndGroup("themes");
//     co_await group->Wait();   // group->loadedDict holds the results
//
// Groups nest: a group begun while another is open becomes an unimportant
// dependency of it. An important child that fails fails the group. Groups
// are registered by name (weakly) so that GetGroup finds a live one.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumoras/LM_Process.h"

class LM_Group : public LM_Process {
public:
    static constexpr float GROUP_PROGRESS_DELAY = 0.1f;

    explicit LM_Group(std::string name) : groupName(std::move(name)) {}

    static std::shared_ptr<LM_Group> BeginGroup(const std::string& name);
    // Closes the innermost open group; a differing verifyGroupName (when not
    // empty) is logged, and the group is closed all the same.
    static void EndGroup(const std::string& verifyGroupName = "");
    static std::shared_ptr<LM_Group> GetGroup(const std::string& name);
    // The innermost open group, or null.
    static std::shared_ptr<LM_Group> Current();

    // Used by the library: a new request joins the innermost open group as
    // an important dependency; AddLoaded puts a result into its dictionary.
    static void Add(const std::shared_ptr<LM_Process>& asset);
    static void AddLoaded(const std::string& id, const LM_Object& data);
    void AddLoadedContent(const std::string& url, const LM_Object& data);

    std::string TypeName() const override { return "LM_Group"; }

    // Results by each child request's key, plus entries added through
    // AddLoaded while the group was open; complete once the group is.
    std::map<std::string, LM_Object> loadedDict;
    std::int32_t internalId = 0;
    std::string groupName;

protected:
    void OnChildrenStatus(LM_Process* child) override;

private:
    void CompleteWithResults();

    static std::map<std::string, std::weak_ptr<LM_Group>> groupMap;
    static std::vector<std::shared_ptr<LM_Group>> openedGroups;
    static std::int32_t nextInternalId;
};
