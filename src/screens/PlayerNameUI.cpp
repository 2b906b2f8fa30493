/*
 * Loads the name in use when the screen opens and, on Save, either passes on the cleaned name or
 * shows the refusal and stays open.
 */
#include "screens/PlayerNameUI.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "model/DisplayName.h"

void PlayerNameUI::OnEnable() {
    if (field && currentName) field->SetText(currentName());
    if (hint) hint->SetText(Rule);
}

bool PlayerNameUI::Save() {
    const std::string name = field ? DisplayName::Clean(field->GetText()) : "";
    if (name.empty()) {
        if (hint) hint->SetText(Refusal);
        if (playSound) playSound("CardError");
        return false;
    }
    if (playSound) playSound("Button");
    // The name is handed over before closing, so the board beneath is already up to date when it
    // reappears.
    if (saveName) saveName(name);
    if (close) close();
    return true;
}
