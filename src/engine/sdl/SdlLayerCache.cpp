/*
 * Draws a frame as one copied picture of its unchanged commands plus the commands in between. Draw
 * compares the frame with the last one to find the still head and tail, and Holds tells whether
 * the present layer still fits. If it does not, or a clearly longer one is available, Capture
 * renders a new picture and remembers its commands. The picture, both command lists and the tail's
 * boxes must describe the same capture, and two empty lists mean that no layer is in use.
 */
#include "engine/sdl/SdlLayerCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace {
using Command = DrawList::Command;

SdlLayerCache::Box BoundsOf(const Command& command) {
    const ScreenRect& rect = command.kind == Command::Kind::Text ? command.text.box : command.where;
    float halfWidth = rect.width / 2, halfHeight = rect.height / 2;
    // A turned rectangle fits in a circle about its centre: 6 x 8 has half sides 3 and 4, so 5
    // each way covers any angle.
    if (rect.degrees != 0) halfWidth = halfHeight = std::hypot(halfWidth, halfHeight);
    if (command.kind == Command::Kind::Text) {
        // A text's pixels may run past its box: no glyph is wider than the type is high.
        const float size = command.text.pixelSize;
        // Assumes a full type size per unit of text length: length 10 at size 20 gives 100, plus a
        // margin of 20, so 120 to either side unless the box is wider.
        halfWidth = std::max(halfWidth, size * static_cast<float>(command.text.text.size()) / 2) + size;
        halfHeight = std::max(halfHeight, size) + size;
    }
    const Vector2 centre = rect.center;
    // One more pixel on each side leaves room for edges that fall between whole pixels.
    return {centre.x - halfWidth - 1, centre.y - halfHeight - 1, centre.x + halfWidth + 1, centre.y + halfHeight + 1};
}

std::vector<SdlLayerCache::Box> BoundsOf(const std::vector<Command>& commands) {
    std::vector<SdlLayerCache::Box> boxes;
    boxes.reserve(commands.size());
    for (const Command& command : commands) boxes.push_back(BoundsOf(command));
    return boxes;
}
}  // namespace

bool SdlLayerCache::Box::Meets(const Box& other) const {
    // Strict comparisons, so boxes that merely share an edge do not meet.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

// The window's own pixel format where there is one, so that the software
// renderer copies the picture to the window without converting each pixel.
Uint32 SdlLayerCache::PictureFormat() const {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return format == SDL_PIXELFORMAT_UNKNOWN ? Uint32{SDL_PIXELFORMAT_RGBA32} : format;
}

bool SdlLayerCache::MiddleMeets(const DrawList& frame, size_t from, size_t to, const std::vector<Box>& boxes) const {
    for (size_t i = from; i < to; ++i) {
        const Box box = BoundsOf(frame.commands[i]);
        if (std::any_of(boxes.begin(), boxes.end(), [&box](const Box& other) { return box.Meets(other); }))
            return true;
    }
    return false;
}

bool SdlLayerCache::Holds(const DrawList& frame) const {
    const size_t head = prefix_.commands.size(), tail = suffix_.commands.size();
    // Head and tail must fit in the frame without overlapping, or one command would count for
    // both.
    if (head + tail == 0 || frame.commands.size() < head + tail) return false;
    if (frame.CommonPrefix(prefix_) != head) return false;
    if (tail > 0 && frame.CommonSuffix(suffix_, tail) != tail) return false;
    // The tail is already in the picture, so a middle command drawn later would wrongly cover it
    // where they meet. The head needs no such test, as it lies beneath the middle anyway.
    return !MiddleMeets(frame, head, frame.commands.size() - tail, suffixBoxes_);
}

// Draws the first head and the last tail commands into the picture (made
// again when the screen's size changed).
bool SdlLayerCache::Capture(const DrawList& frame, size_t head, size_t tail, SdlRenderDevice& device) {
    const int width = static_cast<int>(frame.outputSize.x), height = static_cast<int>(frame.outputSize.y);
    if (!picture_ || width != width_ || height != height_) {
        picture_.reset(SDL_CreateTexture(renderer_, PictureFormat(), SDL_TEXTUREACCESS_TARGET, width, height));
        width_ = width;
        height_ = height;
        if (!picture_) {
            Log::Warning(std::string("No layer picture, every draw is made each frame: ") + SDL_GetError());
            return false;
        }
        // The picture replaces what is on the screen; blending would let the previous contents
        // show through its transparent parts.
        SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, picture_.get()) != 0) return false;
    device.BeginFrame(frame.clear);
    frame.Draw(device, 0, head);
    frame.Draw(device, frame.commands.size() - tail, frame.commands.size());
    // Back to the screen, where the caller draws the copy and the middle commands.
    SDL_SetRenderTarget(renderer_, nullptr);
    const auto begin = frame.commands.begin(), end = frame.commands.end();
    prefix_ = {frame.clear, frame.outputSize, {begin, begin + static_cast<std::ptrdiff_t>(head)}};
    suffix_ = {frame.clear, frame.outputSize, {end - static_cast<std::ptrdiff_t>(tail), end}};
    // Kept so that Holds need not work out the tail's boxes again for each frame.
    suffixBoxes_ = BoundsOf(suffix_.commands);
    return true;
}

void SdlLayerCache::Draw(const DrawList& frame, const DrawList& last, SdlRenderDevice& device) {
    // The parts of this frame that have not changed since the last: made the
    // layer when the current one no longer fits or a longer one has settled.
    const size_t head = frame.CommonPrefix(last);
    // The limit keeps head and tail apart: with 20 commands in both frames and a head of 15, the
    // tail can be 5 at most.
    size_t tail = frame.CommonSuffix(last, std::min(frame.commands.size(), last.commands.size()) - head);
    // The extra minimum avoids a new capture for small gains: a fitting layer of 10 commands stays
    // until 18 are still.
    if (!Holds(frame) || head + tail >= LayerCommands() + MinimumCommands) {
        prefix_.commands.clear();
        suffix_.commands.clear();
        const auto tailBegin = frame.commands.end() - static_cast<std::ptrdiff_t>(tail);
        const std::vector<Box> tailBoxes = BoundsOf({tailBegin, frame.commands.end()});
        // A tail touched by the middle must be drawn after it, so the layer shrinks to the head
        // alone.
        if (MiddleMeets(frame, head, frame.commands.size() - tail, tailBoxes)) tail = 0;
        if (head + tail >= MinimumCommands && !Capture(frame, head, tail, device)) {
            prefix_.commands.clear();
            suffix_.commands.clear();
        }
    }
    // Also reached when the capture failed, since the lists were cleared: the whole frame is then
    // drawn directly.
    if (LayerCommands() == 0) {
        frame.Replay(device);
        return;
    }
    // Covers the whole target, so this path needs no BeginFrame to clear it.
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
    frame.Draw(device, prefix_.commands.size(), frame.commands.size() - suffix_.commands.size());
    device.EndFrame();
}
