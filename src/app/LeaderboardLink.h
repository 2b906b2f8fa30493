#pragma once
// Wires the leaderboard to the game's server (GameServices::ServerAddress):
// the player's id made once and kept as the setting "PlayerId", the display
// name kept as "PlayerName" (set on the name screen; "Player " and the id's
// first six characters until then), won Winning games sent with their line
// (SubmitWin), and the leaderboard screen's rows, name and button.
// The client lives on a scene object.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "model/CurrentGameState.h"
#include "services/LeaderboardClient.h"

class GameStates;
class UIManager;

class LeaderboardLink : public Component {
public:
    std::unique_ptr<LeaderboardClient> client;
    std::string player;  // the stored player id

    // A won Winning game, with its line, queued for the server.
    void SubmitWin(const CurrentGameState& game);

    // The stored player id, made and stored on first use.
    static std::string PlayerId();
    // The display name in use: the stored one as the board shows it, else the default.
    static std::string PlayerName(const std::string& playerId);

    static LeaderboardLink* Build(const std::string& server, UIManager* ui, GameStates* states);
};
