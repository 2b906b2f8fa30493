/*
 * Turns the lifetime summary into flat name and value lists, the form TrackingLog takes as event
 * parameters. Each event starts with the pairs from Leading and then adds its own, looking
 * counters up by the names UserJourneySum builds. The functions keep no state and change nothing
 * in the summary.
 */
#include "services/UserJourneyEvents.h"

namespace {
// The cast cuts towards zero: 12.9 becomes "12".
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

void Add(UserJourneyEvents::Params& pairs, const std::string& name, const std::string& value) {
    pairs.push_back(name);
    pairs.push_back(value);
}

// A format or kind without a counter reads as 0 instead of failing.
int Counter(const UserJourneySum& sum, const std::string& format, const std::string& kind) {
    const int* counter = sum.AdCounter(format, kind);
    return counter ? *counter : 0;
}
}  // namespace

UserJourneyEvents::Params UserJourneyEvents::Leading(const UserJourneySum& sum, const JourneyIdentity& who) {
    Params pairs;
    Add(pairs, "did", who.did);
    Add(pairs, "uid", who.uid);
    Add(pairs, "user_name", who.user_name);
    Add(pairs, "session", std::to_string(sum.session));
    Add(pairs, "session_time_sum", Whole(sum.session_time_sum));
    // The journey runs only after a session was counted, so session >= 1.
    Add(pairs, "session_time_average", Whole(sum.session > 0 ? sum.session_time_sum / sum.session : 0));
    return pairs;
}

UserJourneyEvents::Params UserJourneyEvents::Journey(const UserJourneySum& sum, const JourneyIdentity& who,
                                                     const OwnedThemes& owned) {
    Params pairs = Leading(sum, who);
    Add(pairs, "gameplay_duration", Whole(sum.gameplay_duration));
    Add(pairs, "gameplay_stage_win", std::to_string(sum.gameplay_stage_win));
    Add(pairs, "gameplay_stage_lose", std::to_string(sum.gameplay_stage_lose));
    Add(pairs, "gameplay_stage_giveup", std::to_string(sum.gameplay_stage_giveup));
    // Four first-deal counters come before the four replay ones. The mode must stay within 0..3,
    // because LevelCounter returns null outside it and the result is dereferenced unchecked.
    for (bool replay : {false, true})
        for (int mode = 0; mode < 4; ++mode)
            Add(pairs, UserJourneySum::LevelCounterName(mode, replay), std::to_string(*sum.LevelCounter(mode, replay)));
    Add(pairs, "gameplay_own_trophy", std::to_string(owned.trophy));
    Add(pairs, "gameplay_own_cardface", std::to_string(owned.cardface));
    Add(pairs, "gameplay_own_cardback", std::to_string(owned.cardback));
    Add(pairs, "gameplay_own_background", std::to_string(owned.background));
    Add(pairs, "gameplay_own_effect", std::to_string(owned.effect));
    return pairs;
}

UserJourneyEvents::Params UserJourneyEvents::Ads(const UserJourneySum& sum, const JourneyIdentity& who) {
    Params pairs = Leading(sum, who);
    // Nine totals over all formats, one for each kind.
    for (const char* kind : UserJourneySum::AdKinds)
        Add(pairs, std::string("ads_total_") + kind, std::to_string(sum.Total(kind)));
    // Only show and click are split by format here, giving six pairs: the three shows, then the
    // three clicks.
    for (const char* kind : {"show", "click"})
        for (const char* format : UserJourneySum::AdFormats)
            Add(pairs, std::string("ads_") + format + "_" + kind, std::to_string(Counter(sum, format, kind)));
    return pairs;
}

UserJourneyEvents::Params UserJourneyEvents::Format(const UserJourneySum& sum, const JourneyIdentity& who,
                                                    const std::string& format) {
    // All nine kinds of a single format follow the leading pairs, 15 pairs in total.
    Params pairs = Leading(sum, who);
    for (const char* kind : UserJourneySum::AdKinds)
        Add(pairs, "ads_" + format + "_" + kind, std::to_string(Counter(sum, format, kind)));
    return pairs;
}
