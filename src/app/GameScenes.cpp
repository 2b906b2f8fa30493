#include "app/GameScenes.h"

#include <optional>

#include "app/AdsLink.h"
#include "app/BackgroundCover.h"
#include "app/GameServices.h"
#include "app/LeaderboardLink.h"
#include "app/LoadingScreen.h"
#include "app/RatingLink.h"
#include "app/SessionHooksLink.h"
#include "app/TableLink.h"
#include "app/ThemesLink.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/SdlPictureDecoder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/AdsScreenBuilder.h"
#include "screens/AudioManager.h"
#include "screens/LoadingGameView.h"
#include "screens/RateUsPopUp.h"
#include "screens/ScreensBuilder.h"
#include "screens/SessionLink.h"
#include "screens/SettingUI.h"
#include "screens/ThemesScreenBuilder.h"
#include "screens/UIManager.h"
#include "session/BootGame.h"
#include "session/ExactAdvisor.h"
#include "session/GameModes.h"
#include "engine/core/TextFile.h"
#include "engine/core/WorkerJob.h"
#include "services/AdsManager.h"
#include "services/ConfigManager.h"
#include "services/NoAds.h"
#include "services/RatingManager.h"
#include "services/ReviewGame.h"
#include "services/UrlStoreReview.h"
#if !defined(__EMSCRIPTEN__)
#include "services/StringCipher.h"
#endif
#include "session/GameStates.h"
#include "table/AnimationManager.h"
#include "table/GameManager.h"
#include "table/HandMode.h"
#include "table/TableArt.h"
#include "table/TableBuilder.h"
#include "lumoras/Lumoras.h"
#include "themes/LoadAssetBundles.h"
#include "themes/ThemesManager.h"
#include "uikit/CanvasCameraHelper.h"

// Index: 1. boot scene  2. main scene  3. registration

namespace {
constexpr Color TableFelt{0.05f, 0.33f, 0.2f, 1};

// The table's own pictures: card back, slots, stock marks, glow and effects.
// The card faces arrive through the theme loader (its boot load), so the
// table's art skips them rather than decoding all 52 twice.
TableArt LoadTableArt(const std::string& resources) {
    auto pictures = [](const std::string& path) -> std::shared_ptr<Texture> {
        return path.find("/cf/") == std::string::npos ? LoadTexture(path) : nullptr;
    };
    return TableArt::Load(resources, pictures);
}

// The table's pictures decode on a worker from the boot scene on, while the
// logo shows, and the main scene takes them when it is built (waiting for
// what is not there yet). Where there are no threads, the main scene decodes
// them itself.
using TableArtJob = std::shared_ptr<std::optional<WorkerJob<TableArt>>>;

void StartTableArt(const TableArtJob& job) {
    if (!WorkerJob<TableArt>::ThreadsAvailable()) return;
    job->emplace([resources = Paths::ResourcesFolder()] { return LoadTableArt(resources); });
}

TableArt TakeTableArt(const TableArtJob& job) {
    if (!job->has_value()) return LoadTableArt(Paths::ResourcesFolder());
    TableArt art = (*job)->Take();
    job->reset();
    return art;
}

SceneObject* FullScreenCanvas(const std::string& name, int sortingOrder) {
    SceneObject* root = SceneObject::Create(name);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    root->AddComponent<CanvasCameraHelper>();
    return root;
}

// --- 1. Boot scene --------------------------------------------------------------------

void BuildBoot(Scene&, const std::function<bool()>& resourcesReady) {
    SceneObject* canvas = FullScreenCanvas("BootCanvas", 100);
    LoadingGameView* loading = LoadingScreen::Build(canvas);

    // The sound manager outlives scene loads.
    BuildAudio([] {
        GameStates* states = FindObjectOfType<GameStates>();
        return states && states->currentGameState.isAutoPlay;
    });

    SceneObject* controller = SceneObject::Create("BootGame");
    auto* boot = controller->AddComponent<BootGame>();
    boot->bootGameCanvas = canvas;
    boot->resourcesReady = resourcesReady;
    boot->showFailure = [loading](const std::string& message) { LoadingScreen::ShowFailure(*loading, message); };
}

// --- 2. Main scene ----------------------------------------------------------------------

// The links between the session, the screens and the table live with the session object.
class LinksHolder : public Component {
public:
    std::unique_ptr<SessionLink> session;
    std::unique_ptr<TableLink> table;
    std::unique_ptr<SessionHooksLink> hooks;
    std::unique_ptr<AdsLink> ads;
    std::unique_ptr<RatingLink> rating;
    std::unique_ptr<ThemesLink> themes;
};

// The packaged service configuration. The desktop game ships it enciphered
// with the build's passphrase; the web build, which has no cipher, ships the
// plain text.
void LoadServiceConfig() {
    auto* config = SceneObject::Create("ConfigManager")->AddComponent<ConfigManager>();
#if defined(__EMSCRIPTEN__)
    const std::string path = Paths::ResourcesFolder() + "/config/service.json";
    StoreConfig::Decipher decipher = [](const std::string& text, std::string*) { return std::optional(text); };
#else
    const std::string path = Paths::ResourcesFolder() + "/config/service.cfg";
    StoreConfig::Decipher decipher = [](const std::string& text, std::string* error) {
        return StringCipher::Decipher(text, StringCipher::BuildPassphrase(), error);
    };
#endif
    auto text = ReadTextFile(path);
    if (!text) Log::Warning("No service configuration at " + path + "; the store page and links stay off");
    config->StoreConfigAsset = StoreConfig(text.value_or(""), std::move(decipher));
}

std::string StorePage() { return ConfigManager::Instance().adsConfig().Rating_Android_Id; }

// The house network's fill answers: the pattern's 1s fill, its 0s fail, in turn.
std::function<bool()> FillPattern(const std::string& pattern) {
    auto next = std::make_shared<size_t>(0);
    return [pattern, next] { return pattern.empty() || pattern[(*next)++ % pattern.size()] == '1'; };
}

// The ads network: the option, else the stored setting "AdsBackend", else house.
std::shared_ptr<AdsSdk> MakeAdsSdk(const GameOptions& options, UIManager* ui, const AdsScreen& screen) {
    const std::string backend =
        options.ads.empty() ? SettingsStore::Shared().GetString("AdsBackend", "house") : options.ads;
    if (backend == "none") return std::make_shared<NoAds>();
    if (backend != "house") Log::Warning("AdsBackend \"" + backend + "\" is not known; the house ads serve");
    HouseAds::Setup setup = HouseAdsSetup(ui, screen);
    setup.fills = FillPattern(options.adsFill);
    return std::make_shared<HouseAds>(std::move(setup));
}

AdsManager* BuildAds(const GameOptions& options, LinksHolder& holder, UIManager* ui, GameStates* states,
                     GameManager* table) {
    const AdsScreen screen = BuildAdsScreen(ui);
    std::shared_ptr<AdsSdk> sdk = MakeAdsSdk(options, ui, screen);
    auto* ads = SceneObject::Create("AdsManager")->AddComponent<AdsManager>();
    ads->sdk = std::move(sdk);
    holder.ads = std::make_unique<AdsLink>(*states, *ui, screen);
    ads->SetLinks(*holder.ads);
    table->Parts().animationManagerScript->hooks.showInterstitial = [ads] { ads->ShowInterstitial(); };
    return ads;
}

// The rating prompts, their pop-up in the screen manager's dialog and the
// store review that opens the store page.
RatingManager* BuildRating(const GameScenes::Hooks& hooks, LinksHolder& holder, UIManager* ui, GameManager* table,
                           ThemesManager* themes, AdsManager* ads) {
    LoadServiceConfig();
    auto* review = SceneObject::Create("ReviewGame")->AddComponent<ReviewGame>();
    review->reviewManager = std::make_shared<UrlStoreReview>(UrlStoreReview::StorePage(StorePage), hooks.urlOpener);
    auto* popUp = ui->Object().AddComponent<RateUsPopUp>();
    popUp->ui = ui;
    auto* rating = SceneObject::Create("RatingManager")->AddComponent<RatingManager>();
    holder.rating = std::make_unique<RatingLink>(*popUp, *themes, *ads);
    rating->SetLinks(*holder.rating);
    table->Parts().animationManagerScript->hooks.showRatingPopup = [rating] { return rating->ShowPopup(); };
    return rating;
}

void BuildMain(Scene&, const GameOptions& options, const GameScenes::Hooks& hooks, const TableArtJob& tableArt) {
    SceneObject* backgroundCanvas = FullScreenCanvas("BackgroundCanvas", -10);
    SceneObject* background = SceneObject::Create("Background", backgroundCanvas);
    auto* backgroundImage = background->AddComponent<Image>();
    background->AddComponent<BackgroundCover>();
    backgroundImage->SetColor(TableFelt);
    backgroundImage->SetTouchable(false);

    SceneObject* session = SceneObject::Create("GameStates");
    auto* states = session->AddComponent<GameStates>();
    auto* modes = session->AddComponent<GameModes>();
    auto* advisor = session->AddComponent<ExactAdvisor>();
    if (options.today) {
        CalendarDay today = *options.today;
        states->Today = [today] { return today; };
    }
    if (options.seed) modes->random.seed(*options.seed);

    auto* holder = session->AddComponent<LinksHolder>();
    holder->session = std::make_unique<SessionLink>(*states, *modes);
    // The table first: the screens are built on its operations, and it
    // reports to them once they are.
    GameManager* table = BuildTable(nullptr, *states, TakeTableArt(tableArt));
    holder->table = std::make_unique<TableLink>(*table, *advisor);
    UIManager* ui = BuildScreens({*holder->session, *holder->table});
    ui->SetQuitApp(hooks.quitApp);
    table->BindScreens(*ui);

    SceneObject* loaderObject = SceneObject::Create("LoadAssetBundles");
    auto* loader = loaderObject->AddComponent<LoadAssetBundles>();
    loader->gameManager = table;
    // The loading view of the boot scene follows the boot loads while it shows.
    loader->updateSlider = [](float progress) {
        if (auto* loading = FindObjectOfType<LoadingGameView>()) loading->OnUpdateProcessLoading(progress >= 1, progress);
    };
    loader->firstDealPlays = [states, ui] { return states->DoneInit && !ui->InputBlocked(); };
    loader->bundleAtHand = hooks.bundleAtHand;
    states->bootAssets = loader;
    ThemesManager* themes =
        BuildThemesScreen(ui, ui->Screen(GameScreen::Settings)->Parent(),
                          {table, loader, &states->playerStat, backgroundImage});
    loader->ChangeBG = [themes](SpritePtr sprite, int id) { themes->ChangeBG(std::move(sprite), id); };
    loader->ChangeCardFace = [themes](const SpriteAtlas& atlas, int id) { themes->ChangeCardFace(atlas, id); };
    ui->Parts().settings->ChangeHandMode = [table](bool leftHanded) { table->Parts().handMode->ChangeHandMode(leftHanded); };
    AdsManager* ads = BuildAds(options, *holder, ui, states, table);
    RatingManager* rating = BuildRating(hooks, *holder, ui, table, themes, ads);
    holder->themes = std::make_unique<ThemesLink>(*ui, *ads, *rating);
    themes->SetLinks(*holder->themes);
    GameServices::Link(states, themes);
    LeaderboardLink* leaderboard = LeaderboardLink::Build(GameServices::ServerAddress(options), ui, states);
    holder->hooks = std::make_unique<SessionHooksLink>(
        SessionHooksLink::Parts{*themes, *table, *rating, *ads, *advisor, *leaderboard});
    states->SetHooks(*holder->hooks);
    table->Parts().animationManagerScript->hooks.endWinSound = [] {
        if (AudioManager* audio = AudioManager::Instance()) audio->endWinSound();
    };

    states->gameManagerScript = table;
    states->uIManagerScript = ui;
    advisor->states = states;
    advisor->table = table;
    advisor->screens = ui;
    states->gameModes = modes;
    modes->gameStates = states;
    modes->gameManager = table;
    modes->screens = ui;
}
}  // namespace

// --- 3. Registration ----------------------------------------------------------------------

namespace {
// Where the asset library downloads the bundles that are not packaged (empty: nowhere).
void UseBundleServer(const std::string& base) {
    LM_Config config;
    config.urlConfig = std::make_shared<LM_URLConfig>();
    config.urlConfig->assetBundlePath = base;
    Lumoras::Api()->SetConfig(config, true);
}
}  // namespace

void GameScenes::Register(const GameOptions& options, const Hooks& hooks) {
    // The decoder keeps no state: one serves every engine of the process.
    static SdlPictureDecoder pictures;
    Engine::Current()->SetPictures(&pictures);
    auto tableArt = std::make_shared<std::optional<WorkerJob<TableArt>>>();
    SceneManager::Register(Boot, [options, hooks, tableArt](Scene& scene) {
        StartTableArt(tableArt);
        GameServices::Build(options, hooks.notifications);
        UseBundleServer(options.BundlesUrl(SettingsStore::Shared().GetString("ServerUrl", "")));
        BuildBoot(scene, hooks.resourcesReady);
    });
    SceneManager::Register(BootGame::MainScene,
                           [options, hooks, tableArt](Scene& scene) { BuildMain(scene, options, hooks, tableArt); });
}
