/*
 * Shows a page by moving the content object sideways under the view. Drag events shift the content
 * by the pointer's travel, and the end of a drag chooses a page and hands it to GoToPage, which
 * sets page_ and moves the content there. settle_ holds the running move; GoToPage and OnBeginDrag
 * both kill it first, so that it doesn't pull against the new movement. LateUpdate places the
 * pages again on each call, so added children and a changed width are picked up.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Tween.h"
#include "engine/render/Camera.h"

void PagedScrollView::SetContent(SceneObject* content) { content_ = Handle<SceneObject>(content); }

int PagedScrollView::PageCount() const {
    SceneObject* content = content_.Get();
    return content ? static_cast<int>(content->ChildCount()) : 0;
}

float PagedScrollView::PageWidth() const { return GetTransform().Size().x; }

void PagedScrollView::GoToPage(int page, bool animate) {
    SceneObject* content = content_.Get();
    if (!content || PageCount() == 0) return;
    page_ = std::clamp(page, 0, PageCount() - 1);
    settle_.Kill();
    const Vector3 p = content->GetTransform().LocalPosition();
    // The content moves left as the page number grows: page 2 at a width of 300 puts it at x =
    // -600.
    const Vector3 target{-page_ * PageWidth(), p.y, p.z};
    if (animate)
        settle_ = Tween::MoveLocal(content, target, 0.25f);
    else
        content->GetTransform().SetLocalPosition(target);
}

// Pages sit side by side, page i at i page widths from the content's origin.
void PagedScrollView::LateUpdate() {
    SceneObject* content = content_.Get();
    if (!content) return;
    const float width = PageWidth();
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        Transform& t = content->GetChild(i)->GetTransform();
        t.SetLocalPosition({static_cast<float>(i) * width, 0, t.LocalPosition().z});
    }
}

float PagedScrollView::PixelsToLocal(Vector2 from, Vector2 to) const {
    // Both points go through the camera and the view's inverse transform, so the distance comes
    // out in the view's own units; any constant offset cancels in the subtraction.
    const Vector3 a = GetTransform().InverseTransformPoint(Camera::ScreenToWorldPoint(from));
    const Vector3 b = GetTransform().InverseTransformPoint(Camera::ScreenToWorldPoint(to));
    return b.x - a.x;
}

void PagedScrollView::OnBeginDrag(const PointerEventData&) {
    settle_.Kill();
    dragging_ = true;
}

void PagedScrollView::OnDrag(const PointerEventData& event) {
    SceneObject* content = content_.Get();
    if (!content || !dragging_) return;
    const Vector3 p = content->GetTransform().LocalPosition();
    const float dx = PixelsToLocal(event.position - event.delta, event.position);
    content->GetTransform().SetLocalPosition({p.x + dx, p.y, p.z});
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
    SceneObject* content = content_.Get();
    dragging_ = false;
    if (!content || PageCount() == 0) return;
    const float width = PageWidth();
    // Signed distance from the current page, in pages: width 300, page 1 and content x = -390 give
    // 1.3 - 1 = 0.3, enough to go on to page 2.
    const float travelled = -content->GetTransform().LocalPosition().x / width - static_cast<float>(page_);
    int target = page_;
    if (travelled > 0.2f) target = page_ + 1;
    if (travelled < -0.2f) target = page_ - 1;
    // GoToPage clamps the target, so a swipe beyond the first or last page settles back and leaves
    // page_ as it was; comparing afterwards keeps the signal quiet then.
    const int before = page_;
    GoToPage(target, true);
    if (page_ != before) onPageChanged.Invoke(page_);
}
