/*
 * Links the mode toggles to the screen manager through listeners, and resets them silently
 * whenever the panel is enabled. Wire needs the manager set beforehand and adds listeners on each
 * call, so it belongs once per panel.
 */
#include "screens/GameModePanel.h"

#include "engine/ui/Toggle.h"
#include "screens/UIManager.h"

void GameModePanel::Wire() {
    UIManager* ui = manager;
    if (!ui) return;
    if (random) random->onValueChanged.AddListener([ui](bool b) { ui->RandomDealClick(b); });
    if (winning) winning->onValueChanged.AddListener([ui](bool b) { ui->WinningDealClick(b); });
    if (vegas) vegas->onValueChanged.AddListener([ui](bool b) { ui->VegasClick(b); });
    auto pick = [ui](bool drawOne) {
        return [ui, drawOne](bool on) {
            // Switching the pair also reports the toggle that went off; only the one turned on may
            // set the pick.
            if (!on) return;
            ui->SetDraw1Pick(drawOne);
            ui->ToggleClick();
        };
    };
    if (draw1) draw1->onValueChanged.AddListener(pick(true));
    if (draw3) draw3->onValueChanged.AddListener(pick(false));
}

void GameModePanel::OnEnable() {
    // Resetting with notification would run the deal handlers.
    for (Toggle* deal : {random, winning, vegas})
        if (deal) deal->SetIsOnWithoutNotify(false);
    const bool drawOne = !manager || manager->IsDraw1Pick();
    if (draw1) draw1->SetIsOnWithoutNotify(drawOne);
    if (draw3) draw3->SetIsOnWithoutNotify(!drawOne);
}
