#pragma once
// The how-to-play screen: a few swipeable pages, each with a page button,
// and one description under them that cross-fades to the page's own text
// whenever a page change ends. The button of the page in view is not
// interactive.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class Button;
class PagedScrollView;
class Text;

class HowToPlayUI : public Component {
public:
    static constexpr float FadeSeconds = 0.2f;

    std::vector<Button*> buttons;
    std::vector<std::string> text;
    Text* descriptionText = nullptr;
    PagedScrollView* horizontalScrollSnap = nullptr;

    // A page change has ended on index: report it, gate the page buttons, swap the description.
    void ChangeEnd(int index);
    // A page button: scrolls there, then ends the change.
    void GoToPage(int index);

    void Start() override;

private:
    Routine SwapDescription(int index);
};
