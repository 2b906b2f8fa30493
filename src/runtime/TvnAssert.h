#pragma once
// Assertions of the pool package that report a broken condition without
// stopping a release build:
//
//     TvnAssert::True(index < count, "Pool index out of range", &Object());
//
// A failed condition goes first to the failure handler, when one is set; a
// handler that returns false has dealt with it. Otherwise the message is logged
// as an error naming the owner, and an attached debugger is stopped at the call.

#include <functional>
#include <string>

class SceneObject;

class TvnAssert {
public:
    using OnConditionFailed = std::function<bool(const std::string& message, const SceneObject* owner)>;

    // Without an owner the check is compiled in but reports nothing.
    static void True(bool condition, const std::string& message);
    static void True(bool condition, const std::string& message, const SceneObject* owner);
    // An empty handler removes it.
    static void SetConditionalDelegate(OnConditionFailed handler);

private:
    static bool DebuggerAttached();

    static inline OnConditionFailed s_onConditionFailed;
};
