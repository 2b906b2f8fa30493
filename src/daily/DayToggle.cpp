/*
 * Turns pointer events into a chosen day. A release over the cell raises m_clicked and reports the
 * date; while that flag stands, the value listener undoes a switch to off, and the click handler
 * lowers the flag at the end of the tap.
 */
#include "daily/DayToggle.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

void DayToggle::Awake() {
    Toggle::Awake();
    onValueChanged.AddListener([this](bool on) { OnValueChanged(on); });
}

void DayToggle::OnValueChanged(bool on) {
    if (m_clicked && !on) {
        // Lowered before SetIsOn, so one tap undoes at most one switch to off.
        m_clicked = false;
        SetIsOn(true);
        return;
    }
    if (on && m_dateTime) onTurnedOn.Invoke(*m_dateTime);
}

void DayToggle::SetDate(std::optional<CalendarDay> date, CalendarDay today) {
    m_dateTime = date;
    if (SceneObject* marker = Object().Find("Today Marker")) marker->SetActive(date && *date == today);
}

void DayToggle::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

void DayToggle::ClearText() { SetText(""); }

void DayToggle::OnPointerDown(const PointerEventData& event) {
    Toggle::OnPointerDown(event);
    isPointerIn = true;
    isPointerDown = true;
}

void DayToggle::OnPointerUp(const PointerEventData& event) {
    Toggle::OnPointerUp(event);
    if (Object().ActiveInHierarchy() && IsInteractable() && isPointerIn) {
        m_clicked = true;
        onDateSelected.Invoke(m_dateTime);
    }
    isPointerIn = false;
    isPointerDown = false;
}

void DayToggle::OnPointerEnter(const PointerEventData&) {
    // Entering counts only with the press held, so a finger that slides off and returns can still
    // choose the day.
    if (isPointerDown) isPointerIn = true;
}

void DayToggle::OnPointerExit(const PointerEventData& event) {
    Toggle::OnPointerExit(event);
    if (isPointerDown) isPointerIn = false;
}

void DayToggle::OnPointerClick(const PointerEventData& event) {
    Toggle::OnPointerClick(event);
    m_clicked = false;
}
