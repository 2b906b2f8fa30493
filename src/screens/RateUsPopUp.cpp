/*
 * Forwards the rating pop-ups to the screen manager, which owns the dialog; while ui is not set,
 * both calls do nothing.
 */
#include "screens/RateUsPopUp.h"

#include "screens/UIManager.h"

void RateUsPopUp::ShowPopUp(const std::string& text, const std::string& title, std::function<void()> actionYes,
                            std::function<void()> actionNo, const std::string& yesText, const std::string& noText) {
    if (ui) ui->ShowPopUp(text, title, std::move(actionYes), std::move(actionNo), yesText, noText);
}

void RateUsPopUp::ClosePopUp() {
    if (ui) ui->DoNoThing();
}
