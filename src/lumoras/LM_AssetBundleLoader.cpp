/*
 * Walks one request through a chain of steps driven by Update. Each step polls what it waits for,
 * returns while that is pending, and otherwise calls the next step directly, so whatever is
 * already loaded costs no extra frame. Init splits the asset id into the four name fields;
 * PickAsset chooses by them and by the requested type. Pictures break the chain: their decode is
 * started in one step and taken in a later one. A request ends in Complete, in Fail, or in
 * Missing, which words the Fail for an asset that the opened bundle lacks.
 */
#include "lumoras/LM_AssetBundleLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "lumoras/LM_AssetBundleId.h"
#include "lumoras/LM_AssetSource.h"
#include "lumoras/LM_PictureAssets.h"

namespace {
std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char may hold, hence the unsigned
    // char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}
bool EndsWith(const std::string& text, const std::string& end) {
    // The size test comes first: for a text shorter than end the subtraction would wrap around and
    // compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// "cf/cardface1" -> "cardface1": an atlas is named after its bundle's last part.
std::string LastSegment(const std::string& name) { return name.substr(name.rfind('/') + 1); }
}  // namespace

// The asset a source request reads: the one named, else the bundle's only
// asset, else the one whose name ends the bundle's name.
std::optional<std::size_t> LM_AssetBundleLoader::SourceIndex(const AssetBundle& bundle) const {
    const auto& assets = bundle.assets;
    // A given name must match exactly, case included; when none does, the search stops without
    // falling back to another asset.
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (!assetName.empty() && assets[i].name == assetName) return i;
    if (!assetName.empty()) return std::nullopt;
    if (assets.size() == 1) return 0;
    // Case is ignored and the first match wins: for bundle "gamedata/Draw1" the asset "draw1" is
    // taken, since "gamedata/draw1" ends with it.
    for (std::size_t i = 0; i < assets.size(); ++i)
        if (EndsWith(Lower(bundleName), Lower(assets[i].name))) return i;
    return std::nullopt;
}

LM_Loader& LM_AssetBundleLoader::Init(std::shared_ptr<LM_Asset> request, const std::string& basePath) {
    // Problems are not reported here: a null request sets nothing and an id that Parse refuses
    // leaves parsed_ false, and Begin fails the request for either. The id is read before the
    // request is moved to the base class.
    if (request) {
        if (const auto id = LM_AssetBundleId::Parse(request->assetId)) {
            parsed_ = true;
            bundleGroup = id->group;
            bundleName = id->bundleName;
            assetName = id->assetName;
            subAssetName = id->subAssetName;
        }
        return LM_Loader::Init(std::move(request), basePath);
    }
    return *this;
}

// Reads asset unchecked, so it may be called only after Begin has tested it for null.
std::string LM_AssetBundleLoader::FailureText(const std::string& what, const std::string& error) const {
    return what + " <" + error + ">\n" + asset->url() + "\n" + asset->ToString();
}

void LM_AssetBundleLoader::Update() {
    switch (step_) {
        case Step::Begin:
            return Begin();
        case Step::Manifest:
            return WaitManifest();
        case Step::Bundle:
            return WaitBundle();
        case Step::Dependencies:
            return WaitDependencies();
        case Step::Pictures:
            return TakePictures();
    }
}

void LM_AssetBundleLoader::Begin() {
    if (!asset) {
        Log::Warning(" Asset should not be null!");
        return Fail(false, "Asset should not be null!");
    }
    if (!parsed_) return Fail(false, "Invalid AssetBundle id <" + asset->assetId + ">");
    manifest_ = LM_AssetBundleManifest::Get(asset->basePath, bundleGroup, true);
    if (!manifest_->isDone()) {
        // The manifest stays in manifestDict and can outlive this loader, so the callback holds it
        // weakly; a strong pointer would keep the loader alive for as long as the manifest keeps
        // the callback.
        std::weak_ptr<LM_Routine> self = weak_from_this();
        manifest_->SetOnError([self](const std::string& error) {
            if (auto me = std::static_pointer_cast<LM_AssetBundleLoader>(self.lock()))
                me->Fail(false, me->FailureText("Load Manifest error", error));
        });
    }
    // Set before the call, so that while the manifest is still loading the next Update resumes in
    // WaitManifest instead of running Begin again.
    step_ = Step::Manifest;
    WaitManifest();
}

void LM_AssetBundleLoader::WaitManifest() {
    if (!manifest_->isDone()) return;
    if (!manifest_->dataT) {
        Log::Warning("Manifest error ... " + asset->basePath + ":" + bundleGroup);
        return Fail(false, FailureText("Load Manifest error", manifest_->error));  // ignored when already reported
    }
    // Taken only once the manifest is there, so the wait for it is not part of the time measured
    // from here.
    asset->stLoadTime = static_cast<float>(Time::RealTimeSinceStart());
    // Requests for the same bundle share one LM_AssetBundle, so it may be done already; WaitBundle
    // then goes straight on.
    bundle_ = manifest_->LoadBundle(bundleName);
    if (!bundle_) {
        Log::Warning(asset->assetId + " Bundle does not exist!");
        return Fail(false, "Bundle does not exist: " + asset->assetId);
    }
    step_ = Step::Bundle;
    WaitBundle();
}

void LM_AssetBundleLoader::WaitBundle() {
    if (!bundle_->isDone()) {
        // A bundle at progress 0.5 reports 0.5 * 0.5 * 102400 = 25600 of 102400.
        Progress(std::int64_t(bundle_->progress * 0.5f * AssumedSize), AssumedSize);
        return;
    }
    if (bundle_->isError()) {
        Log::Warning(asset->assetId + " Bundle Error !");
        return Fail(false, FailureText("Load Bundle error", bundle_->error));
    }
    asset->set_status(LM_ProcessStatus::Dependency);
    // Dependencies start only after the bundle itself has loaded. The list holds just those not
    // done yet, so dependencyCount_ counts what is left to wait for; with none, WaitDependencies
    // picks the asset at once.
    dependencies_ = manifest_->LoadDependencies(bundleName);
    dependencyCount_ = dependencies_.size();
    step_ = Step::Dependencies;
    WaitDependencies();
}

void LM_AssetBundleLoader::WaitDependencies() {
    std::string dependencyError;
    // Runs from the back because erasing shifts only the elements behind i, which have been looked
    // at already.
    for (std::size_t i = dependencies_.size(); i-- > 0;) {
        if (dependencies_[i]->isError()) {
            Log::Warning(asset->assetId + " Bundle Error !");
            dependencyError = dependencies_[i]->error;
            break;
        }
        if (dependencies_[i]->isDone()) dependencies_.erase(dependencies_.begin() + i);
    }
    if (!dependencyError.empty()) return Fail(false, dependencyError);
    if (!dependencies_.empty()) {
        // With 4 dependencies of which 1 has finished this gives 0.5 + 0.5 * 0.25 = 0.625,
        // reported as 64000. The divisor cannot be 0, as the list is not empty here.
        const double finished = double(dependencyCount_ - dependencies_.size()) / double(dependencyCount_);
        Progress(std::int64_t((0.5 + 0.5 * finished) * AssumedSize), AssumedSize);
        return;
    }
    PickAsset();
}

// Needs bundle_ to be set, as its URL goes into the message. Passes true to Fail, where a failed
// manifest, bundle or dependency passes false.
void LM_AssetBundleLoader::Missing(const std::string& name) {
    Fail(true, "Error loading asset <" + name + "> of type <" + asset->typeName() + ">\n(although AssetBundle <" +
                   bundle_->bundleURL + "> loaded successfully)");
}

void LM_AssetBundleLoader::PickAsset() {
    const AssetBundlePtr bundle = bundle_->dataT;
    if (!bundle) {
        Log::Warning("Loaded AB is null : " + bundle_->bundleURL);
        return Fail(false,
                    "Loaded AssetBundle is not of type T: " + asset->typeName() + " : assetId=" + asset->assetId);
    }
    // The order of the cases matters. Pictures go first because they need a decode, whatever names
    // the id gives; a source goes before the name cases because SourceIndex looks it up without
    // comparing types.
    if (StartPictures(bundle)) return;
    if (Wants<LM_AssetSourcePtr>()) {
        const auto index = SourceIndex(*bundle);
        return index ? Complete(LM_AssetSourcePtr(std::make_shared<LM_AssetSource>(bundle, *index)))
                     : Missing(assetName.empty() ? bundleName : assetName);
    }
    if (!assetName.empty() && subAssetName.empty()) {
        LM_Object found = bundle->LoadAsset(assetName, asset->typeT);
        return found.has_value() ? Complete(found) : Missing(assetName);
    }
    if (!subAssetName.empty()) {
        // Name and type must both match, so a sub-asset of another type with the same name is
        // passed over. assetName plays no part in this search.
        for (const auto& item : bundle->assets)
            if (item.name == subAssetName && item.Type() == asset->typeT) return Complete(bundle->Data(item));
        return Missing(subAssetName);
    }
    if (Wants<AssetBundlePtr>()) return Complete(bundle);
    const bool textArray = Wants<std::vector<std::string>>(), bytesArray = Wants<std::vector<Bytes>>();
    // The result is a list of LM_Object, from which LM_AssetT builds the typed array. A bundle
    // without such assets completes with an empty list.
    if (textArray || bytesArray) {
        std::vector<LM_Object> all;
        for (const auto* item : bundle->LoadAllAssets(textArray ? typeid(std::string) : typeid(Bytes)))
            all.push_back(bundle->Data(*item));
        return Complete(all);
    }
    const auto all = bundle->LoadAllAssets(asset->typeT);
    if (all.size() == 1) return Complete(bundle->Data(*all.front()));
    const std::string lowerBundle = Lower(bundleName);
    // Reached with no match or with several. Among several, the first whose name ends the bundle's
    // name is taken; with none the loop does nothing and the message below reports 0 assets.
    for (const auto* item : all)
        if (EndsWith(lowerBundle, Lower(item->name))) return Complete(bundle->Data(*item));
    Fail(true, "Error loading assetBundle " + asset->assetId + " : .mainAsset is null and there are " +
                   std::to_string(all.size()) + " assets found with type " + asset->typeName() +
                   ", not sure which one is the correct one !");
}

// True means the request has been dealt with, which includes having failed for want of a decoder;
// PickAsset must then return without trying its other cases.
bool LM_AssetBundleLoader::StartPictures(const AssetBundlePtr& bundle) {
    const bool texture = Wants<TexturePtr>();
    if (!texture && !Wants<SpriteAtlasPtr>()) return false;
    // Used only in the message of Missing; the decode gets its own name below.
    picturesName_ = texture ? (assetName.empty() ? bundleName : assetName) : bundleName;
    PictureDecoder* decoder = LM_PictureAssets::Decoder();
    if (!decoder) {
        Missing(picturesName_);
        return true;
    }
    const PictureSize size = asset->pictureSize;
    if (texture) {
        // Everything is captured by value, so the job does not touch the loader, and its shared
        // pointer keeps the bundle alive until the decode ends.
        pictures_.emplace([decoder, bundle, name = assetName, size] {
            // A null picture becomes an empty LM_Object, because one that wraps a null pointer
            // would still have a value and TakePictures would complete with it.
            TexturePtr picture = LM_PictureAssets::Picture(*decoder, bundle, name, size);
            return picture ? LM_Object(picture) : LM_Object();
        });
    } else {
        pictures_.emplace([decoder, bundle, name = LastSegment(bundleName), size] {
            SpriteAtlasPtr atlas = LM_PictureAssets::Atlas(*decoder, bundle, name, size);
            return atlas ? LM_Object(atlas) : LM_Object();
        });
    }
    step_ = Step::Pictures;
    return true;
}

// Waits for the decode when it is not done yet: a request always takes one
// step more than the frame its bundle came in, however fast the decode.
void LM_AssetBundleLoader::TakePictures() {
    const LM_Object pictures = pictures_->Take();
    // The job is gone before Complete or Missing runs.
    pictures_.reset();
    pictures.has_value() ? Complete(pictures) : Missing(picturesName_);
}
