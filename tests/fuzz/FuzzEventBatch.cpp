// A batch of analytics events sent to the game's server (POST /events),
// read as the route reads it before anything is stored.

#include "FuzzTarget.h"
#include "server/EventRoutes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string batch;
    std::vector<StoredEvent> events;
    const std::string refused = EventRoutes::ReadBatch(FuzzText(data, size), batch, events);
    if (!refused.empty()) return 0;
    FuzzExpect(!batch.empty() && batch.size() <= EventRoutes::MaxIdLength, "a batch id within its bound");
    FuzzExpect(events.size() <= EventRoutes::MaxEvents, "no more events than a batch may hold");
    return 0;
}
