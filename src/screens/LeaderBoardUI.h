#pragma once
// The leaderboard screen of the deal being played: two pages (0 best score,
// 1 fewest moves) under two tabs, each a list of rows (rank, player, figure)
// from the game's server, fetched each time the screen shows.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/LeaderboardClient.h"

class PagedScrollView;
class PlayerNameUI;
class SceneObject;
class Text;
class Toggle;

// One row of a list: the texts the row template carries.
struct LeaderBoardRowView {
    Text* rank = nullptr;
    Text* uid = nullptr;
    Text* score = nullptr;
};

class LeaderBoardUI : public Component {
public:
    static constexpr int BestScorePage = 0;
    static constexpr int FewestMovesPage = 1;
    static constexpr int Rows = 10;

    Text* GameID = nullptr;
    std::vector<Toggle*> toggles;
    PagedScrollView* horizontalScrollSnap = nullptr;
    SceneObject* bestScoreContent = nullptr;
    SceneObject* fewestmoveContent = nullptr;
    // Builds row `index` of a list from the row template.
    std::function<LeaderBoardRowView(SceneObject* list, int index)> rowTemplate;
    // The rows of a board ("score" or "moves") of the current deal, answered later (ok false: no answer).
    std::function<void(const std::string& board, LeaderboardClient::Rows done)> fetchRows;
    // The current deal's catalogue ID, for setGameID.
    std::function<std::string()> deskId;
    std::function<void(const std::string& sound)> playSound;
    // The text the lists show while empty.
    Text* emptyText = nullptr;
    // The player's display name, on the button that opens nameScreen, at
    // nameFontSize (smaller for a long name).
    Text* nameText = nullptr;
    float nameFontSize = 40;
    PlayerNameUI* nameScreen = nullptr;
    // This player's id and display name: their rows show the name in use,
    // which the server has from their next win on.
    std::function<std::string()> playerId;
    std::function<std::string()> playerName;
    // Keeps the name the name screen saved (cleaned already).
    std::function<void(const std::string& name)> keepName;

    void OnEnable() override;

    void ToggleClick(int page);
    void LeaderdoardChange(int page);
    void setGameID(const std::string& deskid);
    // The name button's caption, and the player's rows, after a change of name.
    void ShowName();
    // "#" and the deal number of a catalogue ID (characters 6 up to the first "_"), at least 6 digits.
    static std::string GameIdLabel(const std::string& deskid);
    // The type size that fits name where a name of FittingCharacters fits at size.
    static constexpr size_t FittingCharacters = 10;
    static float NameSize(const std::string& name, float size);
    void ShowRows(int page, bool ok, const std::vector<LeaderboardRow>& rows);
    // What a page's rows show: rank, player and figure of each.
    std::vector<std::vector<std::string>> RowTexts(int page) const;

private:
    struct Shown {
        bool ok = true;
        std::vector<LeaderboardRow> rows;
    };
    SceneObject* Content(int page) const { return page == BestScorePage ? bestScoreContent : fewestmoveContent; }
    void ShowNameText();

    Shown shown_[2];  // each page's last answer, shown again after a change of name
};
