#pragma once
// A horizontal scroll view of pages: the children of its content object are
// pages laid side by side, each as wide as the view. A swipe drags the
// content and, on release, settles on the next or previous page when it
// travelled more than a fifth of a page (else back), and then onPageChanged
// gets the new page. GoToPage moves there (0.25 s, or at once) without
// notifying.

#include "engine/core/Signal.h"
#include "engine/core/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

class PagedScrollView : public Component, public DragHandler {
public:
    Signal<int> onPageChanged;

    void SetContent(SceneObject* content);
    SceneObject* Content() const { return content_.Get(); }
    int CurrentPage() const { return page_; }
    int PageCount() const;
    void GoToPage(int page, bool animate = true);

    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

private:
    float PageWidth() const;
    float PixelsToLocal(Vector2 from, Vector2 to) const;
    Handle<SceneObject> content_;
    int page_ = 0;
    bool dragging_ = false;
    TweenHandle settle_;
};
