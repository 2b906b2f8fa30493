/*
 * Fills one reusable dialog for a question or a notice and opens it. Ask and Tell both set the
 * texts, then rewire the buttons, and open the dialog last, so it never appears with the previous
 * content.
 */
#include "screens/PopUpDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/ScreenStack.h"
#include "screens/UIManager.h"

void PopUpDialog::Wire(Button* button, std::function<void()> action, const std::string& label, float x) {
    if (!button) return;
    // The buttons are reused, so the old action has to go first; otherwise a press would also run
    // the answer to an earlier question.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
    if (Text* caption = button->Object().GetComponentInChildren<Text>(true)) caption->SetText(label);
    Transform& place = button->GetTransform();
    // Only x changes: first moves between -200 beside a second button and 0 when alone, keeping
    // its height.
    place.SetLocalPosition({x, place.LocalPosition().y, place.LocalPosition().z});
}

void PopUpDialog::SetTexts(const std::string& message, const std::string& heading) {
    // The unbroken text is kept for Message, as the label holds the wrapped one.
    message_ = message;
    if (text) text->SetText(UIManager::WrapWords(message, LineLength));
    if (title) title->SetText(heading);
}

void PopUpDialog::Ask(const std::string& message, const std::string& heading, std::function<void()> actionYes,
                      std::function<void()> actionNo, const std::string& yesText, const std::string& noText) {
    SetTexts(message, heading);
    // An earlier Tell may have hidden this button.
    if (second) second->Object().SetActive(true);
    Wire(second, std::move(actionNo), noText, ButtonX);
    Wire(first, std::move(actionYes), yesText, -ButtonX);
    ScreenStack::Open(&Object());
}

void PopUpDialog::Tell(const std::string& message, const std::string& heading, std::function<void()> actionYes,
                       const std::string& yesText) {
    SetTexts(message, heading);
    if (second) {
        // The hidden button loses its action too, so nothing from an earlier Ask stays attached to
        // it.
        second->onClick.RemoveAllListeners();
        second->Object().SetActive(false);
    }
    Wire(first, std::move(actionYes), yesText, 0);
    ScreenStack::Open(&Object());
}

void PopUpDialog::Close() { ScreenStack::Close(&Object(), true); }

std::string PopUpDialog::Title() const { return title ? title->GetText() : ""; }
