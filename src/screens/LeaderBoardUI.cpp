/*
 * Shows two ranked lists, best score and fewest moves, with the deal's number and the player's
 * name. Enabling the screen empties both lists and requests their rows; each answer rebuilds its
 * own list through ShowRows. The last result of each page is kept in shown_, so a changed name can
 * be redrawn without fetching again.
 */
#include "screens/LeaderBoardUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/TrackingLog.h"

namespace {
constexpr size_t IdStart = 6;
constexpr size_t IdDigits = 6;
}  // namespace

// Skips the first six characters, takes what precedes the next underscore and pads it with zeros
// to six digits: "abcdef42_7" gives "#000042". An id too short to hold a number gives "#000000",
// and longer numbers are not cut.
std::string LeaderBoardUI::GameIdLabel(const std::string& deskid) {
    std::string number = deskid.size() > IdStart ? deskid.substr(IdStart) : "";
    number = number.substr(0, number.find('_'));
    if (number.size() < IdDigits) number.insert(0, IdDigits - number.size(), '0');
    return "#" + number;
}

float LeaderBoardUI::NameSize(const std::string& name, float size) {
    size_t characters = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the top bits 10 and are skipped,
    // so a two-byte "é" counts once.
    for (unsigned char c : name) characters += (c & 0xc0) != 0x80;
    // Shrinks in proportion: a name twice as long as the fitting count gets half the size.
    return characters <= FittingCharacters ? size : size * FittingCharacters / static_cast<float>(characters);
}

void LeaderBoardUI::setGameID(const std::string& deskid) {
    if (GameID) GameID->SetText(GameIdLabel(deskid));
}

void LeaderBoardUI::ShowNameText() {
    if (!nameText || !playerName) return;
    nameText->SetText(playerName());
    // Starts from the stored nameFontSize, not the label's current size, so repeated calls do not
    // keep shrinking the name.
    nameText->SetFontSize(NameSize(nameText->GetText(), nameFontSize));
}

void LeaderBoardUI::ShowName() {
    ShowNameText();
    for (int page : {BestScorePage, FewestMovesPage}) ShowRows(page, shown_[page].ok, shown_[page].rows);
}

void LeaderBoardUI::OnEnable() {
    if (deskId) setGameID(deskId());
    ShowNameText();
    if (!fetchRows) return;
    for (int page : {BestScorePage, FewestMovesPage}) {
        // Clears rows left from the previous showing before the request goes out.
        ShowRows(page, true, {});
        // The callback carries its page, so the two answers may arrive in either order. It also
        // captures this, so the component must still exist when an answer comes.
        fetchRows(page == BestScorePage ? "score" : "moves",
                  [this, page](bool ok, std::vector<LeaderboardRow> rows) { ShowRows(page, ok, rows); });
    }
}

void LeaderBoardUI::ToggleClick(int page) {
    if (horizontalScrollSnap) horizontalScrollSnap->GoToPage(page);
    if (playSound) playSound("Button");
}

void LeaderBoardUI::LeaderdoardChange(int page) {
    // A page without a toggle is skipped here, but the screen flow is still logged.
    if (page >= 0 && static_cast<size_t>(page) < toggles.size() && toggles[static_cast<size_t>(page)])
        toggles[static_cast<size_t>(page)]->SetIsOn(true);
    TrackingLog::Instance().SendScreenFlow(page == BestScorePage ? "scr_ap_leaderboard_bestscore_show"
                                                                 : "scr_ap_leaderboard_fewestmove_show");
}

std::vector<std::vector<std::string>> LeaderBoardUI::RowTexts(int page) const {
    std::vector<std::vector<std::string>> rows;
    SceneObject* list = Content(page);
    for (size_t i = 0; list && i < list->ChildCount(); ++i) {
        SceneObject* row = list->GetChild(i);
        // Rows replaced by a rebuild can remain among the children until their destruction
        // completes; counting them would mix old and new texts.
        if (row->IsDestroying()) continue;
        std::vector<std::string> texts;
        for (const Text* text : row->GetComponentsInChildren<Text>(true)) texts.push_back(text->GetText());
        rows.push_back(std::move(texts));
    }
    return rows;
}

// The list is rebuilt from the rows; the score column shows moves on the
// fewest-moves page, and the player's own rows their name in use.
void LeaderBoardUI::ShowRows(int page, bool ok, const std::vector<LeaderboardRow>& rows) {
    SceneObject* list = Content(page);
    if (!list || !rowTemplate) return;
    // ShowName passes the stored rows back in, and copying them onto themselves is pointless.
    if (&rows != &shown_[page].rows) shown_[page] = {ok, rows};
    const std::string me = playerId ? playerId() : "";
    for (size_t i = 0; i < list->ChildCount(); ++i) Destroy(list->GetChild(i));
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(Rows); ++i) {
        const LeaderBoardRowView view = rowTemplate(list, static_cast<int>(i));
        const LeaderboardRow& row = rows[i];
        if (view.rank) view.rank->SetText(std::to_string(row.rank));
        // The check for an empty id matters: without it, rows lacking a player id would all count
        // as the player's own.
        const bool mine = !me.empty() && row.player == me && playerName;
        if (view.uid) {
            // Other players show their name, or their id when the name is empty.
            view.uid->SetText(mine ? playerName() : row.name.empty() ? row.player : row.name);
            view.uid->SetFontSize(NameSize(view.uid->GetText(), view.uid->FontSize()));
        }
        if (view.score) view.score->SetText(std::to_string(page == BestScorePage ? row.score : row.moves));
    }
    // Only the best-score page writes this shared message, so the answer for fewest moves cannot
    // overwrite it.
    if (emptyText && page == BestScorePage)
        emptyText->SetText(!ok ? "The leaderboard cannot be reached" : rows.empty() ? "No wins yet" : "");
}
