#pragma once
// Shows only the page in view of a paged scroll view: the scroll view draws
// its pages side by side without clipping, so each page's fade group follows
// its distance from the view's centre (fully shown there, gone half a page
// away), which also cross-fades the pages during a swipe.

#include "engine/core/Component.h"

class PagedScrollView;

class PageFade : public Component {
public:
    PagedScrollView* view = nullptr;

    void LateUpdate() override;
};
