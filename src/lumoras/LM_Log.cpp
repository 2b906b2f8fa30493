/*
 * Keeps the shared list of load records and turns them into text. Create adds a record and raises
 * needSort, which tells the list's reader that the order is out of date; closing a record in
 * LM_Loader raises it again.
 */
#include "lumoras/LM_Log.h"

#include <sstream>

bool LM_Log::ENABLE_LOG = true;
bool LM_Log::needSort = false;
std::vector<std::shared_ptr<LM_Log>> LM_Log::logs;

const char* LM_LogStatusName(LM_LogStatus status) {
    switch (status) {
        case LM_LogStatus::QUEUE:
            return "QUEUE";
        case LM_LogStatus::START:
            return "START";
        case LM_LogStatus::COMPLETE:
            return "COMPLETE";
        case LM_LogStatus::ERROR:
            return "ERROR";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

const char* LM_LogLocationName(LM_LogLocation location) {
    switch (location) {
        case LM_LogLocation::None:
            return "None";
        case LM_LogLocation::Resources:
            return "Resources";
        case LM_LogLocation::StreamingAssets:
            return "StreamingAssets";
        case LM_LogLocation::Local:
            return "Local";
        case LM_LogLocation::Web:
            return "Web";
        case LM_LogLocation::AssetBundle:
            return "AssetBundle";
    }
    return "?";
}

std::shared_ptr<LM_Log> LM_Log::Create(const std::string& id, const std::string& typeT, float createTime) {
    auto log = std::make_shared<LM_Log>();
    log->id = id;
    // Keeps what follows the last dot, so "ns.Texture" becomes "Texture"; a name without a dot
    // stays whole.
    log->typeT = typeT.substr(typeT.rfind('.') == std::string::npos ? 0 : typeT.rfind('.') + 1);
    log->createTime = createTime;
    // The list and the caller share the record, so it outlives the request that fills it in.
    logs.push_back(log);
    needSort = true;
    return log;
}

void LM_Log::Clear() {
    // Records still held by a request live on, but no longer appear in the list.
    logs.clear();
    needSort = false;
}

std::string LM_Log::ToString() const {
    std::ostringstream text;
    // The url and the error message get lines of their own; without an error that line is blank.
    text << "[updater=" << updater << " id=" << id << "] status=" << LM_LogStatusName(status) << " typeT=" << typeT
         << "\n"
         << url << "\ncreateTime=" << createTime << " startTime=" << startTime << " finishTime=" << finishTime << " \n"
         << errorMessage << "\npriority=" << priority << " hash=" << hash128 << " loader=" << loader
         << " location=" << LM_LogLocationName(location);
    return text.str();
}
