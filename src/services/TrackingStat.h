#pragma once
// The analytics record of "/trackingStat.data": whether "first_open" was sent.

struct TrackingStat {
    static constexpr int CurrentVersion = 1;

    int version = CurrentVersion;
    bool firstOpen = false;
    bool firstLoad = false;   // kept in the file, not used
    bool firstLogin = false;  // kept in the file, not used

    template <class V> void Fields(V& v) {
        v("version", version);
        v("firstOpen", firstOpen);
        v("firstLoad", firstLoad);
        v("firstLogin", firstLogin);
    }
};
