// solitaire in the browser: the same game on the SDL platform, drawing into
// the page's canvas. The browser drives the frames (animation frames through
// emscripten_set_main_loop_arg); a frame runs only when input waits or the
// engine has one due. When neither holds the loop stops asking for animation
// frames, so a still table costs the page nothing: a timer restarts it when
// the engine's next frame falls due, and the page restarts it on any input
// (solitaire_wake).
//
// The page (web/page.js) calls the exported functions below with the game's
// address, which main() hands it through Module.solitaireStarted:
//   solitaire_wake(game)             input arrived: frames run again
//   solitaire_pause(game, hidden)    the tab was hidden (or the page left) / shown again
//   solitaire_back(game)             the browser's back button or gesture
//   solitaire_resources_ready(game)  what the first deal needs is unpacked into /resources
//   solitaire_sounds_ready(game)     the sounds are unpacked too
//   solitaire_dump(game, ratio)      the game's JSON line (GameDump), rectangles in CSS pixels
// and the game asks the page (Module.solitaireNeed) for a deal catalogue's
// data package when it loads that catalogue, and tells it when the first deal
// is on the table (Module.solitaireFirstDeal): the other catalogue then downloads.
// Files the game replaces reach the browser's IndexedDB at once (web/pre.js).
// A browser may kill a hidden or crashed tab without a word, so the page saves
// the game whenever it changed (SaveOnChange), not only on pause.

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameDump.h"
#include "app/GameOptions.h"
#include "app/GameScenes.h"
#include "app/SaveOnChange.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextFile.h"
#include "engine/sdl/BackKeyEvent.h"
#include "engine/sdl/PageKeyboard.h"
#include "engine/sdl/SdlMixerAudio.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlUrlOpener.h"
#include "screens/AudioManager.h"
#include "services/ListedNotifications.h"
#include "session/GameStates.h"

namespace {
constexpr const char* Canvas = "#canvas";
constexpr const char* ResourcesFolder = "/resources";

// Everything the frames use, for the life of the page. The sound device
// outlives the engine, whose sources stop on it as the scenes close; it opens
// after the first picture (opening may block), and clips made before play on it.
struct WebGame {
    explicit WebGame(const SdlPlatform::Options& window) : platform(window), engine(platform) {}

    SdlPlatform platform;
    std::unique_ptr<SdlMixerAudio> audio;
    Engine engine;
    bool resourcesReady = false;
    bool firstFrameMarked = false;
    bool firstDealMarked = false;
    SaveOnChange saves;
    SdlUrlOpener browser;  // the store page opens in a new tab
    // Real seconds at which the next frame is due, asked once after each frame
    // (asking again later would move a game-time wait along with the clock).
    double due = 0;
    bool sleeping = false;
    long wakeTimer = 0;  // the timer restarting the loop, 0 for none
    std::string dump;  // the last solitaire_dump answer, kept until the next
};

// Stores a file of the data folder in IndexedDB at once (see web/pre.js).
EM_JS(void, FlushPlayerFile, (const char* path), { Module.solitaireFlushFiles(UTF8ToString(path)); });

EM_JS(void, MarkTime, (const char* name), { performance.mark(UTF8ToString(name)); });

EM_JS(void, HandOverToPage, (WebGame* game), { Module.solitaireStarted(game); });

// Whether the data package is written into /resources; asking starts its download.
EM_JS(int, NeedPackage, (const char* name), { return Module.solitaireNeed(UTF8ToString(name)) ? 1 : 0; });

EM_JS(void, FirstDealShown, (), { Module.solitaireFirstDeal(); });

// A tab cannot be closed by its page: the exit dialog's "Yes" (after the game
// saved) goes back to the page before the game, when there is one.
EM_JS(void, LeavePage, (), { Module.solitaireLeave(); });

// Each deal catalogue's bundle travels in a package of its own, named after
// it ("gamedata/draw3": draw3.data); the other bundles come with boot.data.
bool BundleAtHand(const std::string& bundle) {
    const std::string catalogues = "gamedata/";
    if (bundle.rfind(catalogues, 0) != 0) return true;
    return NeedPackage(bundle.substr(catalogues.size()).c_str()) != 0;
}

void FileWritten(const std::string& path) {
    if (path.rfind(Paths::DataFolder(), 0) == 0) FlushPlayerFile(path.c_str());
}

// Timing marks for the page and its tests: the first painted frame, the first deal.
void MarkProgress(WebGame& game) {
    if (!game.firstFrameMarked) {
        game.firstFrameMarked = true;
        MarkTime("solitaire-first-frame");
    }
    // Looked up without Instance(), which complains while the main scene is not loaded yet.
    GameStates* states = game.firstDealMarked ? nullptr : FindObjectOfType<GameStates>();
    if (states && states->DoneInit) {
        game.firstDealMarked = true;
        MarkTime("solitaire-first-deal");
        FirstDealShown();
    }
}

// A page with no sound device plays silently.
void OpenAudio(WebGame& game) {
    game.audio = std::make_unique<SdlMixerAudio>();
    if (game.audio->Ok()) game.engine.SetAudio(game.audio.get());
}

void SaveWhenChanged(WebGame& game) {
    GameStates* states = game.firstDealMarked ? GameStates::Instance() : nullptr;
    if (states && game.saves.Changed(states->currentGameState)) states->OnQuitGame();
}

void Wake(WebGame& game) {
    if (game.wakeTimer) emscripten_clear_timeout(game.wakeTimer);
    game.wakeTimer = 0;
    if (!game.sleeping) return;
    game.sleeping = false;
    emscripten_resume_main_loop();
}

// A frame at the next animation frame, whatever was due.
void RunSoon(WebGame& game) {
    game.due = 0;
    Wake(game);
}

// Stops the animation frames until the frame due (infinity: until input).
void Sleep(WebGame& game) {
    game.sleeping = true;
    emscripten_pause_main_loop();
    if (std::isinf(game.due)) return;
    const double milliseconds = (game.due - game.platform.RealSeconds()) * 1000;
    game.wakeTimer = emscripten_set_timeout([](void* g) { Wake(*static_cast<WebGame*>(g)); }, milliseconds, &game);
}

void Frame(void* argument) {
    WebGame& game = *static_cast<WebGame*>(argument);
    if (!game.platform.HasPendingEvents() && game.due > game.platform.RealSeconds()) return Sleep(game);
    game.engine.RunFrame();
    game.due = game.engine.NextFrameDue();
    if (!game.audio) OpenAudio(game);
    MarkProgress(game);
    SaveWhenChanged(game);
}

SdlPlatform::Options WindowOfCanvas() {
    double width = 0, height = 0;
    emscripten_get_element_css_size(Canvas, &width, &height);
    return {"Solitaire", width > 0 ? int(width) : 390, height > 0 ? int(height) : 844};
}
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void solitaire_wake(WebGame* game) { Wake(*game); }

EMSCRIPTEN_KEEPALIVE void solitaire_pause(WebGame* game, int hidden) {
    game->engine.SendApplicationPause(hidden != 0);
    if (!hidden) RunSoon(*game);
}

EMSCRIPTEN_KEEPALIVE void solitaire_back(WebGame* game) {
    PushBackKeyPress();
    Wake(*game);
}

// What the phone's keyboard typed into the page's field over a game field.
EMSCRIPTEN_KEEPALIVE void solitaire_type(WebGame* game, const char* text) {
    PushTypedText(text);
    Wake(*game);
}

// 0: Backspace, 1: Return (PageKey).
EMSCRIPTEN_KEEPALIVE void solitaire_key(WebGame* game, int key) {
    PushKeyPress(key == 0 ? PageKey::Backspace : PageKey::Return);
    Wake(*game);
}

EMSCRIPTEN_KEEPALIVE void solitaire_resources_ready(WebGame* game) {
    game->resourcesReady = true;
    RunSoon(*game);
}

EMSCRIPTEN_KEEPALIVE const char* solitaire_dump(WebGame* game, double devicePixelRatio) {
    game->dump = GameDump(game->engine, static_cast<float>(devicePixelRatio));
    return game->dump.c_str();
}

// The sounds arrive after the sound manager woke: it loads them now.
EMSCRIPTEN_KEEPALIVE void solitaire_sounds_ready(WebGame*) {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->LoadFolder(std::string(ResourcesFolder) + "/sound");
}
}

int main() {
    Paths::SetResourcesFolder(ResourcesFolder);
    SetFileWrittenHook(FileWritten);
    auto* game = new WebGame(WindowOfCanvas());
    if (!game->platform.Ok()) {
        emscripten_log(EM_LOG_ERROR, "solitaire: the canvas cannot be drawn on");
        return 1;
    }
    // A worker's answer (none run in the page today) restarts the frames.
    game->platform.SetWakeHook([game] { Wake(*game); });
    GameScenes::Hooks hooks;
    hooks.resourcesReady = [game] { return game->resourcesReady; };
    hooks.bundleAtHand = BundleAtHand;
    hooks.quitApp = LeavePage;
    hooks.urlOpener = &game->browser;
    // A page cannot show a reminder once it is closed.
    hooks.notifications = std::make_shared<ListedNotifications>(false);
    GameScenes::Register(GameOptions{}, hooks);
    SceneManager::LoadScene(GameScenes::Boot);
    HandOverToPage(game);
    // The page lives until the tab closes: the game is never deleted.
    emscripten_set_main_loop_arg(Frame, game, 0, 0);
    return 0;
}
