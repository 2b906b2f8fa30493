#pragma once
// Input of the running engine: one pointer (the mouse, or the first touch),
// the back key and a few editing keys, and typed text.
//
//     if (Input::GetMouseButtonDown(0)) ...      // pressed this frame
//     Vector2 p = Input::MousePosition();        // screen pixels, origin top-left
//     if (Input::GetKeyUp(KeyCode::Escape)) ...  // Escape, or the platform's back
//
// Platforms feed events (PointerDown/Move/Up, KeyDown/Up, Text) during the
// frame's event poll; the engine then delivers pointer events to the scene
// (engine/input/EventSystem.h). Multi-touch is a stored switch only: the
// engine always follows one pointer.

#include <string>
#include <vector>

#include "base/Vector2.h"

enum class KeyCode { Escape, Return, Backspace, Space, Other };

class Input {
public:
    enum class PointerAction { Down, Move, Up };
    struct PointerEventRecord {
        PointerAction action;
        Vector2 position;
    };

    // --- Queries (the running engine's input) ------------------------------------
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vector2 MousePosition();
    static int TouchCount();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // A key or the pointer went down this frame.
    static bool AnyKeyDown();
    static const std::string& TypedText();
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();

    // --- Feeding (platforms) ------------------------------------------------------
    void BeginFrame();
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void AddText(const std::string& text);
    // Delivers this frame's pointer events to the scene.
    void Dispatch();

private:
    static constexpr int KeyCount = 5;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    Vector2 position_{};
    bool keyHeld_[KeyCount] = {};
    bool keyDown_[KeyCount] = {};
    bool keyUp_[KeyCount] = {};
    bool anyKeyDown_ = false;
    bool multiTouch_ = false;
    std::string text_;
    std::vector<PointerEventRecord> events_;
};
