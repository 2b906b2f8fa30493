#pragma once
// The view of one day cell of a month grid: its background disc, the day
// number and the solved mark. A solved day shows only its mark.

#include "engine/core/Component.h"
#include "session/CalendarDay.h"

class Image;
class Text;

class DailyStatus : public Component {
public:
    SceneObject* Done = nullptr;  // the solved mark
    SceneObject* BG = nullptr;    // the cell background
    Text* Label = nullptr;        // the day number
    Image* CheckMark = nullptr;
    CalendarDay dateTime{};

    // Shows the mark and makes the number fully transparent.
    void ChangetoDoneCheckMark();
    // Hides the mark and makes the number opaque white.
    void ChangetoUndoneCheckMark();
    bool IsDoneShown() const;
};
