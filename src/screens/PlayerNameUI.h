#pragma once
// The display-name screen, opened from the leaderboard: a field with the name
// the board shows for this player, Save, and the close button. What is kept
// is the name as the board shows it (DisplayName::Clean: what the font
// draws, spaces tidied, at most DisplayName::MaxCharacters); a name with
// nothing left to show is refused, the hint saying why. The name goes with
// the player's next wins; the board shows it at once for their own rows.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class Text;
class TextInput;

class PlayerNameUI : public Component {
public:
    static constexpr const char* Rule = "Up to 16 letters, digits or signs";
    static constexpr const char* Refusal = "The name needs a letter, digit or sign";

    TextInput* field = nullptr;
    Text* hint = nullptr;
    // The name in use (the stored one, else the default).
    std::function<std::string()> currentName;
    // Keeps a cleaned name; the screen closes after it.
    std::function<void(const std::string& name)> saveName;
    std::function<void()> close;
    std::function<void(const std::string& sound)> playSound;

    // The field shows the name in use, the hint the rule.
    void OnEnable() override;
    // Saves the field's name, cleaned, and closes; false (the hint says why) when nothing would be left.
    bool Save();
};
