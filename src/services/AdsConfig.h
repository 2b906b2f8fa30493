#pragma once
// The app's service configuration: the attribution key, the app ids at the
// ad networks, the store rating page and the more-games links, per platform.
// The game reads Attribution_Android_Id (analytics), Rating_Android_Id (the
// address of the store or project page the rating flow opens) and
// MoreGameUrl_Android; the others travel along.

#include <string>

struct AdsConfig {
    std::string Attribution_Android_Id;
    std::string Attribution_IOS_Id;
    std::string Mediation_Android_Id;
    std::string Mediation_IOS_Id;
    std::string AdsApp_Android_Id;
    std::string AdsApp_IOS_Id;
    std::string Rating_Android_Id;
    std::string Rating_IOS_Id;
    std::string MoreGameUrl_Android;
    std::string MoreGameUrl_IOS;

    template <class V> void Fields(V& v) {
        v("Attribution_Android_Id", Attribution_Android_Id);
        v("Attribution_IOS_Id", Attribution_IOS_Id);
        v("Mediation_Android_Id", Mediation_Android_Id);
        v("Mediation_IOS_Id", Mediation_IOS_Id);
        v("AdsApp_Android_Id", AdsApp_Android_Id);
        v("AdsApp_IOS_Id", AdsApp_IOS_Id);
        v("Rating_Android_Id", Rating_Android_Id);
        v("Rating_IOS_Id", Rating_IOS_Id);
        v("MoreGameUrl_Android", MoreGameUrl_Android);
        v("MoreGameUrl_IOS", MoreGameUrl_IOS);
    }
};
