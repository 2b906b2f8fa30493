/*
 * Resizes the picture after each frame's updates, so it follows changes of canvas or sprite.
 */
#include "app/BackgroundCover.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

void BackgroundCover::LateUpdate() {
    SceneObject* canvas = Object().Parent();
    auto* image = GetComponent<Image>();
    if (!canvas || !image) return;
    Vector2 area = canvas->GetTransform().Size();
    Vector2 picture{1080, 2340};
    if (const SpritePtr& sprite = image->GetSprite(); sprite && sprite->width > 0 && sprite->height > 0)
        picture = {float(sprite->width), float(sprite->height)};
    // The larger ratio wins: a 1536 x 2048 canvas scales 1080 x 2340 by 1.42, to 1536 x 3328.
    float scale = std::max(area.x / picture.x, area.y / picture.y);
    GetTransform().SetSize({picture.x * scale, picture.y * scale});
}
