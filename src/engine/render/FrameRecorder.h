#pragma once
// A render device that only writes down what it is asked to draw, so that a
// platform can tell whether a frame differs from the last one shown and skip
// drawing and presenting it when it does not (engine/render/ShownFrame.h).
// Replay draws the list on a real device; the textures of a list must still
// be alive then (within the frame that recorded it). Two lists are equal when
// they would draw the same pixels: the same commands with the same textures
// (identity and version), rectangles, colours and texts. The recorder leaves
// out whatever an opaque solid over the whole screen paints over.

#include <memory>
#include <vector>

#include "engine/render/RenderDevice.h"

class DrawList {
public:
    struct Command {
        enum class Kind { Texture, Solid, Text };
        Kind kind = Kind::Solid;
        const Texture* texture = nullptr;
        // Tells a texture from a later one that happens to reuse its address.
        std::weak_ptr<const Texture> life;
        std::uint64_t version = 0;
        int x = 0, y = 0, width = 0, height = 0;
        ScreenRect where;
        Color color;
        TextDraw text;
        bool operator==(const Command& other) const;
    };

    Color clear;
    Vector2 outputSize;
    std::vector<Command> commands;

    bool operator==(const DrawList& other) const = default;
    // The whole frame: clear, every command, end.
    void Replay(RenderDevice& device) const;
    // Only commands [from, to), on whatever the device holds already.
    void Draw(RenderDevice& device, size_t from, size_t to) const;
    // How many leading commands other draws the same way on the same screen.
    size_t CommonPrefix(const DrawList& other) const;
    // How many trailing commands other draws the same way (at most most).
    size_t CommonSuffix(const DrawList& other, size_t most) const;
};

class FrameRecorder : public RenderDevice {
public:
    // spare: a list whose storage is reused (its content is dropped).
    explicit FrameRecorder(Vector2 outputSize, DrawList spare = {}) : list_(std::move(spare)) {
        list_.outputSize = outputSize;
        list_.commands.clear();
    }

    Vector2 OutputSize() const override { return list_.outputSize; }
    void BeginFrame(Color clear) override;
    void DrawTexture(const Texture& texture, int x, int y, int width, int height, const ScreenRect& where,
                     Color color) override;
    void DrawSolid(const ScreenRect& where, Color color) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override {}

    const DrawList& List() const { return list_; }
    DrawList Take() { return std::move(list_); }

private:
    bool CoversScreen(const ScreenRect& where, Color color) const;

    DrawList list_;
};
