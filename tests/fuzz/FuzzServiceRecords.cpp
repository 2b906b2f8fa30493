// The services' record files as the services load them at start: the first
// byte picks (modulo 3) the analytics record ("/trackingStat.data"), the user
// journey sums ("/TrackingUserJourney.data") or the rating record
// ("/ratingStat.data"). What loads is saved and must load back the same.

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "engine/core/LogCapture.h"
#include "services/RatingStat.h"
#include "services/ServiceRecordFile.h"
#include "services/TrackingStat.h"
#include "services/UserJourneySum.h"

namespace {
template <class Record> void LoadAndSave(const std::string& bytes) {
    static FuzzFolder folder;
    LogCapture quiet;
    const ServiceRecordFile file(folder.Fresh("record.data", bytes) + "/record.data");
    Record running;
    file.Load(running);
    FuzzExpect(file.Save(running), "the record to be saved");
    Record again;
    FuzzExpect(file.Load(again) && ToJsonLine(again) == ToJsonLine(running), "a saved record to load back the same");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes = FuzzText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: LoadAndSave<TrackingStat>(bytes); break;
        case 1: LoadAndSave<UserJourneySum>(bytes); break;
        default: LoadAndSave<RatingStat>(bytes); break;
    }
    return 0;
}
