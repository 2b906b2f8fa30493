/*
 * Records draw calls as a list of commands that can be replayed in full or in part and compared
 * with another list. Drawing appends in call order, and that order is the stacking order, so
 * comparison goes position by position. A command holds its texture by raw pointer plus a weak
 * reference: enough to tell textures apart later, but not to keep one alive for replay.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace {
bool SameRect(const ScreenRect& a, const ScreenRect& b) {
    return a.center.x == b.center.x && a.center.y == b.center.y && a.width == b.width && a.height == b.height &&
           a.degrees == b.degrees && a.mirrored == b.mirrored;
}

// Compares ownership rather than locking, so it still gives an answer after either texture has
// died. Two references that never had an owner count as the same.
bool SameLife(const std::weak_ptr<const Texture>& a, const std::weak_ptr<const Texture>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
    // Kind, rectangle and colour are compared for every command; the switch adds only what the
    // kind itself uses. A solid has nothing further.
    if (kind != other.kind || !SameRect(where, other.where) || !(color == other.color)) return false;
    switch (kind) {
        case Kind::Texture:
            // The version catches a texture whose content changed while the object stayed the
            // same.
            return texture == other.texture && SameLife(life, other.life) && version == other.version &&
                   x == other.x && y == other.y && width == other.width && height == other.height;
        case Kind::Solid: return true;
        case Kind::Text:
            return text.text == other.text.text && text.font == other.text.font &&
                   text.pixelSize == other.text.pixelSize && text.color == other.text.color &&
                   text.alignment == other.text.alignment && SameRect(text.box, other.text.box);
    }
    return false;
}

void DrawList::Replay(RenderDevice& device) const {
    device.BeginFrame(clear);
    Draw(device, 0, commands.size());
    device.EndFrame();
}

// An end beyond the list is cut off at the last command. No frame is begun or ended here, so the
// caller brackets the calls.
void DrawList::Draw(RenderDevice& device, size_t from, size_t to) const {
    for (size_t i = from; i < to && i < commands.size(); ++i) {
        const Command& command = commands[i];
        switch (command.kind) {
            case Command::Kind::Texture:
                device.DrawTexture(*command.texture, command.x, command.y, command.width, command.height,
                                   command.where, command.color);
                break;
            case Command::Kind::Solid: device.DrawSolid(command.where, command.color); break;
            case Command::Kind::Text: device.DrawText(command.text); break;
        }
    }
}

// A different clear colour or screen size affects the whole frame, so no command counts as shared
// then.
size_t DrawList::CommonPrefix(const DrawList& other) const {
    if (!(clear == other.clear) || !(outputSize == other.outputSize)) return 0;
    const size_t most = std::min(commands.size(), other.commands.size());
    size_t same = 0;
    while (same < most && commands[same] == other.commands[same]) ++same;
    return same;
}

// The limit keeps a suffix from overlapping a prefix already counted. For lists A A A and A A the
// prefix is 2; passing 2 - 2 = 0 stops the same two commands from being counted again.
size_t DrawList::CommonSuffix(const DrawList& other, size_t most) const {
    if (!(clear == other.clear) || !(outputSize == other.outputSize)) return 0;
    most = std::min({most, commands.size(), other.commands.size()});
    size_t same = 0;
    while (same < most && commands[commands.size() - 1 - same] == other.commands[other.commands.size() - 1 - same])
        ++same;
    return same;
}

// Clearing keeps the vector's storage for the next frame, and the output size stays as
// constructed.
void FrameRecorder::BeginFrame(Color clear) {
    list_.clear = clear;
    list_.commands.clear();
}

void FrameRecorder::DrawTexture(const Texture& texture, int x, int y, int width, int height, const ScreenRect& where,
                                Color color) {
    DrawList::Command command;
    command.kind = DrawList::Command::Kind::Texture;
    command.texture = &texture;
    command.life = texture.weak_from_this();
    command.version = texture.Version();
    command.x = x;
    command.y = y;
    command.width = width;
    command.height = height;
    command.where = where;
    command.color = color;
    list_.commands.push_back(std::move(command));
}

// An opaque, upright rectangle over the whole screen (a boot screen's
// backdrop over the table being built beneath it).
bool FrameRecorder::CoversScreen(const ScreenRect& where, Color color) const {
    // Edges exactly on the border count: on a 1080 wide screen, centre 540 and width 1080 give 0
    // and 1080. Any rotation, even a half turn, fails the test, which merely keeps the commands
    // beneath.
    const Vector2 size = list_.outputSize;
    return color.a >= 1 && where.degrees == 0 && where.center.x - where.width / 2 <= 0 &&
           where.center.y - where.height / 2 <= 0 && where.center.x + where.width / 2 >= size.x &&
           where.center.y + where.height / 2 >= size.y;
}

void FrameRecorder::DrawSolid(const ScreenRect& where, Color color) {
    // What lies beneath would never show: the frame is the same without it,
    // and changes there neither count as changes nor cost drawing.
    if (CoversScreen(where, color)) list_.commands.clear();
    // The kind stays at its default, Solid. The command is added after the clearing above, so a
    // covering solid becomes the first one left.
    DrawList::Command command;
    command.where = where;
    command.color = color;
    list_.commands.push_back(std::move(command));
}

void FrameRecorder::DrawText(const TextDraw& text) {
    DrawList::Command command;
    command.kind = DrawList::Command::Kind::Text;
    command.text = text;
    list_.commands.push_back(std::move(command));
}
