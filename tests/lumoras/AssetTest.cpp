// Request records: ids and locations, configuration before and after start,
// typed completion and failure.

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/Texture.h"
#include "lumoras/LM_AssetBundleId.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_Group.h"

namespace {

// The tests play the loader themselves: Request makes a typed record, the test configures it,
// calls Start, then hands a result to Complete and reads back status, data, callbacks and log.
// Configuration is meant to come before the start, and a request completes once. A result arrives
// untyped, and the request turns it into its own type or fails. LogCapture collects the warnings,
// which are often the only sign that a call was refused.
template <class T>
std::shared_ptr<LM_AssetT<T>> Request(const std::string& id, LM_AssetLocation where = LM_AssetLocation::Web) {
    return std::make_shared<LM_AssetT<T>>(id, where);
}

}  // namespace

TEST(LM_AssetBundleId, SplitsGroupBundleAssetAndSubAsset) {
    struct Case {
        std::string id, group, bundle, asset, sub;
    };
    // The rows fix the edges of the format: blanks around the group are trimmed, a leading colon
    // means no group, and only the first two bars split, so "g:b|a|s|more" leaves "s|more" as the
    // sub-asset.
    const Case cases[] = {
        {"themes:bg/bg2|sky|cloud", "themes", "bg/bg2", "sky", "cloud"},
        {" themes :bg/bg2|sky", "themes", "bg/bg2", "sky", ""},
        {"bg/bg7", "", "bg/bg7", "", ""},
        {":cf/cardface1", "", "cf/cardface1", "", ""},
        {"g:b|a|s|more", "g", "b", "a", "s|more"},
    };
    for (const Case& c : cases) {
        const auto parsed = LM_AssetBundleId::Parse(c.id);
        // A failed parse has no fields to look at, so the test stops here before the result is
        // dereferenced.
        ASSERT_TRUE(parsed) << c.id;
        EXPECT_EQ(parsed->group, c.group) << c.id;
        EXPECT_EQ(parsed->bundleName, c.bundle) << c.id;
        EXPECT_EQ(parsed->assetName, c.asset) << c.id;
        EXPECT_EQ(parsed->subAssetName, c.sub) << c.id;
    }
}

TEST(LM_AssetBundleId, EmptyBundleNameIsLoggedAsInvalid) {
    // Neither a group nor an asset name makes up for a missing bundle name: "g:|asset" has both
    // and is still refused.
    for (const std::string id : {"", "group:", "g:|asset"}) {
        LogCapture capture;
        EXPECT_FALSE(LM_AssetBundleId::Parse(id)) << id;
        EXPECT_TRUE(capture.Contains("Invalid AssetBundle id, should in format [group:]bundleName[|subAssetName] <" +
                                     id + ">"));
    }
}

TEST(LM_AssetLocation, CombinedLocationsHoldTheirParts) {
    using L = LM_AssetLocation;
    // LM_Has asks whether the second location is contained in the first. Combinations nest:
    // Updatable_Resources holds the whole of WebCache, which is itself Web and Local together.
    EXPECT_TRUE(LM_Has(L::WebCache, L::Web) && LM_Has(L::WebCache, L::Local));
    EXPECT_FALSE(LM_Has(L::WebCache, L::Resources));
    EXPECT_TRUE(LM_Has(L::Updatable_Resources, L::Resources) && LM_Has(L::Updatable_Resources, L::WebCache));
    EXPECT_TRUE(LM_Has(L::Updatable_StreamingAsset, L::StreamingAssets));
    EXPECT_FALSE(LM_Has(L::Updatable_StreamingAsset, L::Resources));
    EXPECT_FALSE(LM_Has(L::AssetBundle, L::Unknown));
}

TEST(LM_Asset, BackslashesOfTheIdBecomeSlashes) {
    // The doubled backslash is one character in the string, so one slash is expected in its place.
    EXPECT_EQ(Request<std::string>("gamedata\\draw1")->assetId, "gamedata/draw1");
}

TEST(LM_Asset, InstancesAreNumberedInCreationOrder) {
    auto a = Request<std::string>("a"), b = Request<std::string>("b");
    // Only the difference is checked, because the numbering is shared by all requests and earlier
    // tests may have made some.
    EXPECT_EQ(b->instanceIndex, a->instanceIndex + 1);
}

TEST(LM_Asset, ConfigurationAfterLeavingTheQueueIsRefused) {
    auto request = Request<std::string>("a");
    request->Set_Priority(3);
    // Setting validated by hand puts the request in the state it has once out of the queue,
    // without needing a queue.
    request->validated = true;
    LogCapture capture;
    // A refused setter still returns the request, so the chain runs on and each of the three calls
    // leaves its own log line.
    request->Set_Priority(9).Set_CustomURL({}).Set_Cache(std::make_shared<LM_AssetT<std::string>::Cache>(), "k");
    EXPECT_EQ(request->priority(), 3);
    EXPECT_FALSE(request->customURL);
    EXPECT_FALSE(request->cacheT);
    EXPECT_EQ(capture.Lines().size(), 3u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Loader already started, can not change configuration!"));
    request->PreferWebContent();
    EXPECT_FALSE(request->preferLocalContent);
}

TEST(LM_Asset, SettingsMadeTwiceKeepTheFirstWithAWarning) {
    auto request = Request<std::string>("a");
    LM_CustomURL first, second;
    first.webPath = "http://first";
    second.webPath = "http://second";
    auto cache = std::make_shared<LM_AssetT<std::string>::Cache>();
    LogCapture capture;
    // The same cache is offered twice under different names. The second call is refused as a
    // whole, so localId stays "one" and the result is stored under that name.
    request->Set_CustomURL(first).Set_CustomURL(second).Set_Cache(cache, "one").Set_Cache(cache, "two");
    EXPECT_EQ(request->customURL->webPath, "http://first");
    EXPECT_EQ(request->localId, "one");
    EXPECT_TRUE(capture.Contains("customURL already set!"));
    EXPECT_TRUE(capture.Contains("CacheT already set!"));
}

TEST(LM_Asset, Hash128OnlyForBundlesAndOnlyOnce) {
    const LM_Hash128 hash = *LM_Hash128::Parse("00112233445566778899aabbccddeeff");
    LogCapture capture;
    auto text = Request<std::string>("a");
    text->Set_Hash128(hash);
    EXPECT_FALSE(text->hash128);
    EXPECT_TRUE(capture.Contains("Something wrong, Set_Hash128 only valid for loading AssetBundles from the web!"));

    auto bundle = Request<AssetBundlePtr>("b");
    // The log record is made before the hash is set, and it then shows the accepted hash as 32 hex
    // digits.
    bundle->CreateLog();
    bundle->Set_Hash128(hash).Set_Hash128(LM_Hash128{});
    EXPECT_EQ(bundle->hash128, hash);
    EXPECT_EQ(bundle->log->hash128, "00112233445566778899aabbccddeeff");
    EXPECT_TRUE(capture.Contains("Something wrong, hash128 already set!"));
    // Clear is a static call: the log records are shared, and would otherwise be carried into
    // later tests.
    LM_Log::Clear();
}

TEST(LM_Asset, TargetTexturesOnlyForTexturesAndOnlyOnce) {
    LogCapture capture;
    auto text = Request<std::string>("a");
    text->Set_TargetTexture(Texture::Solid(2, 2, 0, 0, 0));
    EXPECT_FALSE(text->tempTex);
    EXPECT_TRUE(capture.Contains("Set_TargetTexture only valid when loading a Texture, not string!"));

    auto image = Request<TexturePtr>("b");
    auto made = image->CreateTargetTexture(true, 8, 4);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Width(), 8);
    // Pixels are four bytes each with alpha last, so index 3 is the alpha of the first pixel.
    EXPECT_EQ(made->Pixels()[3], 0) << "transparent";
    // Once a target exists it is handed back whatever is asked for: the request for 1 by 1 gets
    // the 8 by 4 texture. A caller must take the size from the texture, not from its own
    // arguments.
    EXPECT_EQ(image->CreateTargetTexture(false, 1, 1), made);
    image->Set_TargetTexture(Texture::Solid(2, 2, 0, 0, 0));
    EXPECT_TRUE(capture.Contains("Temp Texture has already created! Can not set!"));
    EXPECT_EQ(image->SetTargetTexture(Texture::Solid(2, 2, 0, 0, 0)), made);
    EXPECT_TRUE(capture.Contains("Target Texture already created !"));
    EXPECT_EQ(image->tempTex, made);
}

TEST(LM_Asset, StartSetsTheDefaultWeightAndReportsZero) {
    auto request = Request<std::string>("a");
    std::vector<float> reported;
    request->Set_OnProgress([&](float f) { reported.push_back(f); });
    request->Start();
    EXPECT_EQ(request->status(), LM_ProcessStatus::Download);
    EXPECT_EQ(request->wTotal(), 10240);
    EXPECT_EQ(request->wLoaded(), 0);
    // Start itself reports progress, exactly once, before any data has arrived.
    EXPECT_EQ(reported, std::vector<float>{0.0f});
}

TEST(LM_Asset, CompletionFillsDataCacheAndTypedCallbacksOnce) {
    auto request = Request<std::string>("a");
    auto cache = std::make_shared<LM_AssetT<std::string>::Cache>();
    int typed = 0, untyped = 0;
    std::string seen;
    auto onComplete = LM_Event<const std::string&>::Make([&](const std::string& s) {
        ++typed;
        seen = s;
    });
    // The same event object is added twice on purpose. It must run once, which the count of typed
    // calls proves below.
    request->Set_Cache(cache, "key").Set_OnComplete(onComplete).Set_OnComplete(onComplete);
    request->_onComplete.Add([&](const LM_Object&) { ++untyped; });
    std::vector<float> reported;
    request->Set_OnProgress([&](float f) { reported.push_back(f); });
    request->Start();
    // The explicit std::string matters: a bare literal would travel as a character pointer, which
    // is a different type from the one requested.
    request->Complete(std::string("hello"));

    EXPECT_TRUE(request->isComplete());
    EXPECT_EQ(request->dataT, "hello");
    EXPECT_EQ(seen, "hello");
    EXPECT_EQ(typed, 1);
    EXPECT_EQ(untyped, 1);
    EXPECT_EQ(cache->at("key"), "hello");
    EXPECT_EQ(reported.back(), 1.0f);
    EXPECT_EQ(request->wLoaded(), request->wTotal());
    // With a cache set, the result is known by its cache key "key" and not by the asset id "a".
    EXPECT_EQ(request->ResultKey(), "key");

    LogCapture capture;
    // A second completion is refused by status, so listeners do not run again.
    request->Complete(std::string("again"));
    EXPECT_EQ(typed, 1);
    EXPECT_TRUE(capture.Contains("TriggerOnComplete() - Something wrong ! Invalid status <Complete>"));
}

TEST(LM_Asset, AnEntryAlreadyInTheCacheIsKept) {
    auto request = Request<std::string>("a");
    auto cache = std::make_shared<LM_AssetT<std::string>::Cache>();
    (*cache)["key"] = "older";
    // Storing the result must not overwrite: others may already be using the older entry under
    // this key.
    request->Set_Cache(cache, "key");
    request->Start();
    request->Complete(std::string("newer"));
    EXPECT_EQ(cache->at("key"), "older");
}

TEST(LM_Asset, WrongOrMissingResultFailsTheRequest) {
    LogCapture capture;
    auto text = Request<std::string>("a");
    text->Start();
    // The types must match exactly. An int is not converted to text; it ends the request with an
    // error that quotes the value.
    text->Complete(42);
    EXPECT_TRUE(text->isError());
    EXPECT_EQ(text->error, "Type missmatch! 42 is not of type string");
    EXPECT_TRUE(capture.Contains("Error loading "));

    auto none = Request<Bytes>("b", LM_AssetLocation::Resources);
    none->Start();
    // The first failure has logged "Error loading " already, so the capture is emptied before
    // checking that this one does not.
    capture.Clear();
    none->Complete(LM_Object());
    EXPECT_EQ(none->error, "Loaded is null (might because type mismatched)! bytes");
    EXPECT_FALSE(capture.Contains("Error loading ")) << "packaged resources fail quietly";
}

TEST(LM_Asset, ArraysAreBuiltFromLoadedListsKeepingMatchingElements) {
    LogCapture capture;
    auto request = Request<std::vector<std::string>>("list");
    request->Start();
    // The 7 is not a string, so its place is filled with an empty one. The list keeps three
    // elements and "c" stays at index 2; the request completes and only the log tells of the
    // mismatch.
    request->Complete(std::vector<LM_Object>{std::string("a"), 7, std::string("c")});
    ASSERT_TRUE(request->isComplete());
    EXPECT_EQ(request->dataT, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(capture.Contains("Currently skip check array element"));

    // Bytes is a vector too, but it is taken whole and not built element by element.
    auto bytes = Request<Bytes>("bytes");
    bytes->Start();
    bytes->Complete(Bytes{1, 2});
    EXPECT_EQ(bytes->dataT, (Bytes{1, 2}));
}

TEST(LM_Asset, ValidatorDecidesWhetherTheRequestMayStart) {
    auto request = Request<std::string>("a");
    EXPECT_TRUE(request->canStart());
    // The validator captures this flag by reference and is asked anew at each canStart, so a
    // refusal is not final.
    bool ready = false;
    request->Set_Validator([&](const LM_Asset&) { return ready; });
    EXPECT_FALSE(request->canStart());
    ready = true;
    EXPECT_TRUE(request->canStart());
}

TEST(LM_Asset, GroupReportsRequestsUnderLocalIdOrElseAssetId) {
    auto group = LM_Group::BeginGroup("g");
    auto a = Request<std::string>("bg/bg1");
    auto b = Request<std::string>("cf/cardface2");
    b->Set_Cache(std::make_shared<LM_AssetT<std::string>::Cache>(), "face");
    // Add names no group: requests join the one opened by BeginGroup, so they must be added before
    // EndGroup.
    LM_Group::Add(a);
    LM_Group::Add(b);
    LM_Group::EndGroup("g");
    a->Start();
    b->Start();
    a->Complete(std::string("A"));
    // One result of two is not enough; the group ends with its last request.
    EXPECT_FALSE(group->isDone());
    b->Complete(std::string("B"));
    ASSERT_TRUE(group->isComplete());
    EXPECT_EQ(std::any_cast<std::string>(group->loadedDict.at("bg/bg1")), "A");
    EXPECT_EQ(std::any_cast<std::string>(group->loadedDict.at("face")), "B");
}
