#pragma once
// One record per request for the debug list of loads: where and how it was
// loaded, when, and how it ended. Records are created with their request
// while ENABLE_LOG is set and kept in the shared list `logs` until the app
// quits; loaders fill them in and detach them when the request ends.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class LM_LogStatus : std::int32_t { QUEUE = 0, START = 1, COMPLETE = 2, ERROR = 3 };
enum class LM_LogLocation : std::int32_t {
    None = 0,
    Resources = 1,
    StreamingAssets = 2,
    Local = 3,
    Web = 4,
    AssetBundle = 5,
};

const char* LM_LogStatusName(LM_LogStatus status);
const char* LM_LogLocationName(LM_LogLocation location);

class LM_Log {
public:
    // Creates a record in QUEUE state and appends it to `logs`.
    static std::shared_ptr<LM_Log> Create(const std::string& id, const std::string& typeT, float createTime);
    static void Clear();

    static bool ENABLE_LOG;
    static bool needSort;
    static std::vector<std::shared_ptr<LM_Log>> logs;

    std::string ToString() const;

    std::string id;
    std::string url;
    std::string typeT;
    float createTime = 0;
    float startTime = 0;
    float finishTime = 0;
    LM_LogStatus status = LM_LogStatus::QUEUE;
    LM_LogLocation location = LM_LogLocation::None;
    std::string errorMessage;
    std::int32_t priority = 0;
    std::string hash128;
    bool preferLocal = false;
    std::string globalId;
    std::string localId;
    std::int32_t updater = -1;
    std::string loader;
    float progress = 0;
    bool expand = false;
};
