#pragma once
// The lifetime summary of "/TrackingUserJourney.data": sessions, play time,
// game ends, deals started per mode and every advert event, in this order.
// Counters follow the events of the same name (Count); a banner request counts
// in `ads_banner_available`, never in `ads_banner_request`.

#include <string>
#include <utility>

struct UserJourneySum {
    static constexpr int CurrentVersion = 1;
    // The kinds of advert counters, in record order.
    static constexpr const char* AdKinds[9] = {"request", "available", "fill", "show", "show_failed",
                                               "load_failed", "close", "complete", "click"};
    // The advert formats, in record order.
    static constexpr const char* AdFormats[3] = {"rewardedvideo", "interstitial", "banner"};

    int version = CurrentVersion;
    int session = 0;
    float session_time_sum = 0;
    float gameplay_duration = 0;
    int gameplay_stage_win = 0;
    int gameplay_stage_lose = 0;
    int gameplay_stage_giveup = 0;
    int gameplay_level_id_random = 0;
    int gameplay_level_id_winning = 0;
    int gameplay_level_id_daily = 0;
    int gameplay_level_id_vegas = 0;
    int gameplay_level_id_replay_random = 0;
    int gameplay_level_id_replay_winning = 0;
    int gameplay_level_id_replay_daily = 0;
    int gameplay_level_id_replay_vegas = 0;
    int ads_rewardedvideo_request = 0; int ads_rewardedvideo_available = 0; int ads_rewardedvideo_fill = 0; int ads_rewardedvideo_show = 0; int ads_rewardedvideo_show_failed = 0;
    int ads_rewardedvideo_load_failed = 0; int ads_rewardedvideo_close = 0; int ads_rewardedvideo_complete = 0; int ads_rewardedvideo_click = 0;
    int ads_interstitial_request = 0; int ads_interstitial_available = 0; int ads_interstitial_fill = 0; int ads_interstitial_show = 0; int ads_interstitial_show_failed = 0;
    int ads_interstitial_load_failed = 0; int ads_interstitial_close = 0; int ads_interstitial_complete = 0; int ads_interstitial_click = 0;
    int ads_banner_request = 0; int ads_banner_available = 0; int ads_banner_fill = 0; int ads_banner_show = 0; int ads_banner_show_failed = 0;
    int ads_banner_load_failed = 0; int ads_banner_close = 0; int ads_banner_complete = 0; int ads_banner_click = 0;

    // Counts the event evt when a counter follows it; false when none does.
    bool Count(const std::string& evt);
    // The whole-number field of that name (not `version`), or null.
    int* CounterNamed(const std::string& name);
    // The counter "ads_<format>_<kind>", or null.
    int* AdCounter(const std::string& format, const std::string& kind);
    const int* AdCounter(const std::string& format, const std::string& kind) const;
    // The level counter of a mode number (0 Random .. 3 Vegas), replayed or not; null outside 0..3.
    int* LevelCounter(int mode, bool replay);
    const int* LevelCounter(int mode, bool replay) const;
    // "gameplay_level_id_[replay_]<mode>"; empty outside 0..3.
    static std::string LevelCounterName(int mode, bool replay);
    // The sum of the three formats' counters of one kind ("ads_total_<kind>").
    int Total(const std::string& kind) const;

    template <class V> void Fields(V& v) {
        v("version", version);
        v("session", session);
        v("session_time_sum", session_time_sum);
        v("gameplay_duration", gameplay_duration);
        v("gameplay_stage_win", gameplay_stage_win);
        v("gameplay_stage_lose", gameplay_stage_lose);
        v("gameplay_stage_giveup", gameplay_stage_giveup);
        v("gameplay_level_id_random", gameplay_level_id_random);
        v("gameplay_level_id_winning", gameplay_level_id_winning);
        v("gameplay_level_id_daily", gameplay_level_id_daily);
        v("gameplay_level_id_vegas", gameplay_level_id_vegas);
        v("gameplay_level_id_replay_random", gameplay_level_id_replay_random);
        v("gameplay_level_id_replay_winning", gameplay_level_id_replay_winning);
        v("gameplay_level_id_replay_daily", gameplay_level_id_replay_daily);
        v("gameplay_level_id_replay_vegas", gameplay_level_id_replay_vegas);
        v("ads_rewardedvideo_request", ads_rewardedvideo_request);
        v("ads_rewardedvideo_available", ads_rewardedvideo_available);
        v("ads_rewardedvideo_fill", ads_rewardedvideo_fill);
        v("ads_rewardedvideo_show", ads_rewardedvideo_show);
        v("ads_rewardedvideo_show_failed", ads_rewardedvideo_show_failed);
        v("ads_rewardedvideo_load_failed", ads_rewardedvideo_load_failed);
        v("ads_rewardedvideo_close", ads_rewardedvideo_close);
        v("ads_rewardedvideo_complete", ads_rewardedvideo_complete);
        v("ads_rewardedvideo_click", ads_rewardedvideo_click);
        v("ads_interstitial_request", ads_interstitial_request);
        v("ads_interstitial_available", ads_interstitial_available);
        v("ads_interstitial_fill", ads_interstitial_fill);
        v("ads_interstitial_show", ads_interstitial_show);
        v("ads_interstitial_show_failed", ads_interstitial_show_failed);
        v("ads_interstitial_load_failed", ads_interstitial_load_failed);
        v("ads_interstitial_close", ads_interstitial_close);
        v("ads_interstitial_complete", ads_interstitial_complete);
        v("ads_interstitial_click", ads_interstitial_click);
        v("ads_banner_request", ads_banner_request);
        v("ads_banner_available", ads_banner_available);
        v("ads_banner_fill", ads_banner_fill);
        v("ads_banner_show", ads_banner_show);
        v("ads_banner_show_failed", ads_banner_show_failed);
        v("ads_banner_load_failed", ads_banner_load_failed);
        v("ads_banner_close", ads_banner_close);
        v("ads_banner_complete", ads_banner_complete);
        v("ads_banner_click", ads_banner_click);
    }
};
