#pragma once
// The pop-up dialog's controller: a title, a message broken into short
// lines, and one or two buttons, each running only the action it was last
// given. The dialog does not close itself: its actions close it (Close).

#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Component.h"

class Button;
class Text;

class PopUpDialog : public Component {
public:
    // The buttons sit this far left and right of the centre; one alone is centred.
    static constexpr float ButtonX = 200;
    // Messages are broken into lines of at most this many characters.
    static constexpr size_t LineLength = 34;

    Text* title = nullptr;
    Text* text = nullptr;
    Button* first = nullptr;
    Button* second = nullptr;

    // Two buttons: first labelled yesText running actionYes, second noText running actionNo.
    void Ask(const std::string& message, const std::string& heading, std::function<void()> actionYes,
             std::function<void()> actionNo, const std::string& yesText, const std::string& noText);
    // One button, in the middle.
    void Tell(const std::string& message, const std::string& heading, std::function<void()> actionYes,
              const std::string& yesText);
    // Fades the dialog out with the "CloseUI" sound.
    void Close();

    std::string Title() const;
    // As given, before line breaking.
    const std::string& Message() const { return message_; }

private:
    void SetTexts(const std::string& message, const std::string& heading);
    static void Wire(Button* button, std::function<void()> action, const std::string& label, float x);

    std::string message_;
};
