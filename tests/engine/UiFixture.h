#pragma once
// A 1080 x 1920 headless screen with a canvas whose layout units are screen
// pixels: layout (x, y) is screen (540 + x, 960 - y). Helpers build images and
// press the pointer through the injected-input path.

#include "EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class UiTest : public EngineTest {
protected:
    UiTest() {
        canvasObject = SceneObject::Create("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    Image* AddImage(const std::string& name, Vector2 at, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name, parent ? parent : canvasObject);
        object->GetTransform().SetLocalPosition({at.x, at.y, 0});
        object->GetTransform().SetSize(size);
        return object->AddComponent<Image>();
    }

    static Vector2 Screen(Vector2 layout) { return {540 + layout.x, 960 - layout.y}; }

    void Tap(Vector2 layout) {
        platform.InjectPointerDown(Screen(layout));
        platform.InjectPointerUp(Screen(layout));
        engine.RunFrames(2);
    }

    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};
