/*
 * Finds counters by name so that an event can raise the field called after it. Lookups build a
 * name, then walk Fields with a visitor that remembers the matching address; a name without a
 * match gives null. Returned pointers point into the record itself, so they last only as long as
 * it does.
 */
#include "services/UserJourneySum.h"

namespace {
// Finds a counter field by its name through the record's own field list.
struct CounterFinder {
    const std::string& name;
    int* found = nullptr;
    void operator()(const char* key, int& field) {
        if (name == key) found = &field;
    }
    // Fields also passes the float times, which need an overload to compile; their names therefore
    // find nothing.
    void operator()(const char*, float&) {}
};
}  // namespace

int* UserJourneySum::CounterNamed(const std::string& name) {
    // Keeps an event called "version" from changing the record's format number.
    if (name == "version") return nullptr;
    CounterFinder finder{name};
    Fields(finder);
    return finder.found;
}

int* UserJourneySum::AdCounter(const std::string& format, const std::string& kind) {
    return CounterNamed("ads_" + format + "_" + kind);
}

std::string UserJourneySum::LevelCounterName(int mode, bool replay) {
    static constexpr const char* Modes[4] = {"random", "winning", "daily", "vegas"};
    if (mode < 0 || mode > 3) return {};
    // Mode 2 replayed gives "gameplay_level_id_replay_daily".
    return std::string(replay ? "gameplay_level_id_replay_" : "gameplay_level_id_") + Modes[mode];
}

int* UserJourneySum::LevelCounter(int mode, bool replay) {
    std::string name = LevelCounterName(mode, replay);
    return name.empty() ? nullptr : CounterNamed(name);
}

bool UserJourneySum::Count(const std::string& evt) {
    // A field of this name exists, so without the test an event could raise the session count.
    if (evt == "session") return false;
    if (evt.rfind("gameplay_level_id", 0) == 0) return false;  // counted by the deal buttons
    int* counter = CounterNamed(evt == "ads_banner_request" ? std::string("ads_banner_available") : evt);
    if (!counter) return false;
    ++*counter;
    return true;
}

// The field list is written once for both directions; finding a field only reads through it.
const int* UserJourneySum::AdCounter(const std::string& format, const std::string& kind) const {
    return const_cast<UserJourneySum*>(this)->AdCounter(format, kind);
}

const int* UserJourneySum::LevelCounter(int mode, bool replay) const {
    return const_cast<UserJourneySum*>(this)->LevelCounter(mode, replay);
}

int UserJourneySum::Total(const std::string& kind) const {
    int total = 0;
    // A kind that no format has adds up to 0.
    for (const char* format : AdFormats)
        if (const int* counter = AdCounter(format, kind)) total += *counter;
    return total;
}
