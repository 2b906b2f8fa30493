#pragma once
// Base of the components that draw their object's rectangle (image, text,
// input blocker). A graphic has a colour (alpha included) and is touchable or
// not: touchable graphics are what hit testing finds. A Button or Toggle
// tints its target graphic without changing its colour.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderDevice.h"

struct Affine2D;

struct DrawContext {
    RenderDevice& device;
    // Local units of the object to screen pixels.
    const Affine2D& toScreen;
    // Product of the alphas of the fade groups above.
    float alpha;
};

class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    bool Touchable() const { return touchable_; }
    void SetTouchable(bool touchable) { touchable_ = touchable; }

    virtual void Draw(const DrawContext& context) const = 0;
    // True when a point in the object's local units hits this graphic.
    virtual bool ContainsLocal(Vector2 local) const;
    // The input blocker covers the whole screen wherever it is drawn.
    virtual bool CoversScreen() const { return false; }

protected:
    ScreenRect ToScreen(const Affine2D& toScreen) const;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool touchable_ = true;
};
