#pragma once
// The toggle of one day cell. A tap that ends over the cell chooses its day
// (onDateSelected); a tap never unselects a day; when the cell turns on, the
// chosen day of the screen manager follows it (onTurnedOn). Setting the date
// shows the child "Today Marker" exactly on today.

#include <optional>
#include <string>

#include "engine/core/Signal.h"
#include "engine/ui/Toggle.h"
#include "session/CalendarDay.h"

class Text;

class DayToggle : public Toggle, public PointerEnterHandler {
public:
    std::optional<CalendarDay> m_dateTime;
    Signal<std::optional<CalendarDay>> onDateSelected;
    Signal<CalendarDay> onTurnedOn;
    bool m_clicked = false;
    bool isPointerIn = false;
    bool isPointerDown = false;
    Text* text = nullptr;

    void SetDate(std::optional<CalendarDay> date, CalendarDay today);
    void SetText(const std::string& value);
    void ClearText();

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerEnter(const PointerEventData& event) override;
    void OnPointerExit(const PointerEventData& event) override;
    // The click that follows a chosen day's release ends the tap.
    void OnPointerClick(const PointerEventData& event) override;

private:
    void OnValueChanged(bool on);
};
