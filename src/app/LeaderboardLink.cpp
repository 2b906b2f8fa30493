/*
 * Connects won games and the leaderboard screen to one client for the game's server. Build creates
 * the client and settles the player id before anything can be submitted, then gives the screen
 * callbacks that read the current deal and name when called. A win becomes a path and a JSON body,
 * which SubmitWin passes to the client.
 */
#include "app/LeaderboardLink.h"

#include <random>

#include "base/JsonRecord.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SettingsStore.h"
#include "model/DisplayName.h"
#include "screens/LeaderBoardUI.h"
#include "screens/UIManager.h"
#include "session/GameStates.h"

namespace {
// Written as two hex digits a byte, so an id has 32 characters.
constexpr int IdBytes = 16;

// The server's path and body of a won game: draw mode and deal in the path,
// the line and the play time in the body (the server works out the rest).
PendingWin WinOf(const CurrentGameState& game, const std::string& player) {
    // Desk 0 is draw one and any other desk draw three. The row fetch in Build uses the same
    // mapping, and the two must agree or wins and rows would belong to different boards. Desk 1
    // with deal 57 gives "/leaderboard/3/57".
    const int draw = game.currentDesk == 0 ? 1 : 3;
    const Json body = {{"player", player},
                       {"name", LeaderboardLink::PlayerName(player)},
                       {"mode", static_cast<int>(game.ModeStates)},
                       {"seconds", static_cast<int>(game.PlayTime)},
                       {"line", ToJson(game.Line)}};
    return {"/leaderboard/" + std::to_string(draw) + "/" + std::to_string(game.currentDeskIndex), body.dump()};
}
}  // namespace

std::string LeaderboardLink::PlayerName(const std::string& playerId) {
    // The stored name is cleaned before the test, so one that cleans to nothing also falls back to
    // the default.
    const std::string stored = DisplayName::Clean(SettingsStore::Shared().GetString("PlayerName", ""));
    return stored.empty() ? DisplayName::Default(playerId) : stored;
}

std::string LeaderboardLink::PlayerId() {
    SettingsStore& settings = SettingsStore::Shared();
    std::string id = settings.GetString("PlayerId", "");
    if (!id.empty()) return id;
    std::random_device entropy;
    static const char* digits = "0123456789abcdef";
    // The high half of each byte comes first: 0x3f adds "3f".
    for (int i = 0; i < IdBytes; ++i) {
        const unsigned byte = entropy() & 0xff;
        id += digits[byte >> 4];
        id += digits[byte & 15];
    }
    settings.SetString("PlayerId", id);
    return id;
}

void LeaderboardLink::SubmitWin(const CurrentGameState& game) { client->Submit(WinOf(game, player)); }

LeaderboardLink* LeaderboardLink::Build(const std::string& server, UIManager* ui, GameStates* states) {
    auto* link = SceneObject::Create("Leaderboard")->AddComponent<LeaderboardLink>();
    link->client = std::make_unique<LeaderboardClient>(server,
                                                       Paths::DataFolder() + "/" + LeaderboardClient::QueueFileName);
    // The link keeps ownership and the callbacks below borrow this pointer, so the client must not
    // be replaced while they are in use.
    LeaderboardClient* client = link->client.get();
    link->player = PlayerId();
    ui->SetNetworkReachable([client] { return client->Reachable(); });
    // A missing board skips only the screen's callbacks; wins can still be submitted.
    if (LeaderBoardUI* board = ui->Parts().leaderboard) {
        board->deskId = [states] { return states->CurrentDeskId(); };
        const std::string player = link->player;
        board->playerId = [player] { return player; };
        // The name is looked up on each call, so one saved through keepName shows without
        // rebuilding the link.
        board->playerName = [player] { return PlayerName(player); };
        board->keepName = [](const std::string& name) { SettingsStore::Shared().SetString("PlayerName", name); };
        board->fetchRows = [client, states](const std::string& which, LeaderboardClient::Rows done) {
            const CurrentGameState& game = states->currentGameState;
            client->Fetch(game.currentDesk == 0 ? 1 : 3, game.currentDeskIndex, which, LeaderBoardUI::Rows,
                          std::move(done));
        };
    }
    client->Flush();
    return link;
}
