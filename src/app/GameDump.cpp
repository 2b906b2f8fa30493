#include "app/GameDump.h"

#include "engine/core/Engine.h"
#include "engine/core/JsonRecord.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "screens/UIManager.h"
#include "session/GameStates.h"
#include "table/GameManager.h"

namespace {
std::string TextOf(const Text* text) { return text ? text->GetText() : ""; }
}  // namespace

std::string GameDump(Engine& /*engine*/, float /*pixelScale*/) {
    GameStates* states = FindObjectOfType<GameStates>();
    UIManager& ui = UIManager::Instance();
    GameManager& table = GameManager::Instance();
    Json dump = Json::object();
    if (states) {
        const CurrentGameState& game = states->currentGameState;
        dump["desk"] = ToJson(*table.CurrentDeskData);
        dump["score"] = game.Score;
        dump["step"] = game.Step;
        dump["playTime"] = game.PlayTime;
        dump["mode"] = static_cast<int>(game.ModeStates);
        dump["currentDesk"] = game.currentDesk;
        dump["currentDeskIndex"] = game.currentDeskIndex;
        dump["isPlaying"] = game.isPlaying;
        dump["isWin"] = game.isWin;
        dump["isDone"] = game.isDone;
        dump["doneInit"] = states->DoneInit;
    }
    dump["timeText"] = TextOf(ui.TimeText);
    dump["stepText"] = TextOf(ui.StepText);
    dump["scoreText"] = TextOf(ui.ScoreText);
    dump["modeText"] = TextOf(ui.GamemodeText);
    bool announced = ui.AnnouncementTextCanvas && ui.AnnouncementTextCanvas->Object().ActiveInHierarchy();
    dump["announcement"] = announced ? TextOf(ui.AnnouncementText) : "";
    dump["inputBlocked"] = ui.InputBlocked();
    dump["stockImage"] = table.StockImageName();
    dump["autoComplete"] = ui.AutoCompleteBt && ui.AutoCompleteBt->ActiveInHierarchy();
    dump["screens"] = ui.OpenScreens();
    dump["popupTitle"] = ui.PopUpTitleText();
    dump["popupText"] = ui.PopUpMessage();
    dump["autoPlay"] = states && states->currentGameState.isAutoPlay;
    return dump.dump();
}
