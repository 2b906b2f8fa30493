/*
 * Sets the opacity of the pages from the scroll position, once per frame after the normal updates.
 */
#include "screens/PageFade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/PagedScrollView.h"

void PageFade::LateUpdate() {
    SceneObject* content = view ? view->Content() : nullptr;
    const float width = view ? view->GetTransform().Size().x : 0;
    if (!content || width <= 0) return;
    const float scrolled = content->GetTransform().LocalPosition().x;
    for (size_t i = 0; i < content->ChildCount(); ++i) {
        SceneObject* page = content->GetChild(i);
        FadeGroup* fade = page->GetComponent<FadeGroup>();
        if (!fade) continue;
        // With a width of 840 and the content at -210, page 0 is 0.25 pages off centre and gets
        // alpha 0.5, while page 1 is 0.75 off and gets 0. At exactly 0.5 neither page takes
        // touches.
        const float offset = std::abs(static_cast<float>(i) * width + scrolled) / width;
        const float alpha = std::clamp(1 - offset * 2, 0.0f, 1.0f);
        fade->SetAlpha(alpha);
        fade->SetBlocksTouches(alpha > 0.5f);
    }
}
