#pragma once
// The pairs of the five user-journey events, from the lifetime summary.
// Values are whole numbers (sums and averages truncated) written in decimal.

#include <string>
#include <vector>

#include "services/UserJourneySum.h"

// Who the events are about: the device's identifier and the tracking ids.
struct JourneyIdentity {
    std::string did;
    std::string uid;
    std::string user_name;
};

// What the player owns: trophies, and the themes of each kind whose trophy
// requirement is met (backgrounds also count the unlocked animated ones).
struct OwnedThemes {
    int trophy = 0;
    int cardface = 0;
    int cardback = 0;
    int background = 0;
    int effect = 0;
};

class UserJourneyEvents {
public:
    using Params = std::vector<std::string>;

    // "user_journey"
    static Params Journey(const UserJourneySum& sum, const JourneyIdentity& who, const OwnedThemes& owned);
    // "user_journey_ad"
    static Params Ads(const UserJourneySum& sum, const JourneyIdentity& who);
    // "user_journey_ad_" + format, format one of UserJourneySum::AdFormats.
    static Params Format(const UserJourneySum& sum, const JourneyIdentity& who, const std::string& format);

private:
    // "did", "uid", "user_name", "session", "session_time_sum", "session_time_average".
    static Params Leading(const UserJourneySum& sum, const JourneyIdentity& who);
};
