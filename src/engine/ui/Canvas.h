#pragma once
// A root object that maps layout units to the screen. Its children are laid
// out in layout units against a reference size (a 1080 x 1920 portrait phone
// by default); the canvas scales itself so that the reference matches the
// screen's width (match 0), height (match 1) or a blend, and sizes its own
// rectangle to the whole screen in layout units. Its local scale therefore
// converts layout units to world units.
//
// Canvases are drawn in order of sortingOrder (then scene order); a canvas
// that is not touchable lets no touch reach its graphics.
//
// A canvas fits itself to the view of its world camera, or of the main
// camera while it has none (a CanvasCameraHelper binds it to the main camera).

#include "base/Vector2.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Camera;
struct CameraView;

class Canvas : public Component {
public:
    Vector2 ReferenceSize() const { return referenceSize_; }
    void SetReferenceSize(Vector2 size) { referenceSize_ = size; Refresh(); }
    float Match() const { return match_; }
    void SetMatch(float match) { match_ = match; Refresh(); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool Touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);

    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // Fits the object to the current screen and camera.
    void Refresh();

    void Awake() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    CameraView View() const;

    Vector2 referenceSize_{1080, 1920};
    float match_ = 1;
    int sortingOrder_ = 0;
    bool touchable_ = true;
    Handle<Camera> worldCamera_;
};
