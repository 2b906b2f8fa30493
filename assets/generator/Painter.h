#pragma once
// Anti-aliased filling of shapes and glyph masks into an Image.

#include <functional>

#include "Image.h"
#include "Shape.h"

// Colour of the paint at a pixel centre.
using Paint = std::function<Rgba(float x, float y)>;

Paint LinearGradient(Point from, const Rgba& a, Point to, const Rgba& b);
Paint RadialGradient(Point centre, float radius, const Rgba& inner, const Rgba& outer);

// Fills a shape; each pixel is covered by how much of it lies inside the edge.
void Fill(Image& image, const Shape& shape, const Rgba& colour);
void Fill(Image& image, const Shape& shape, const Paint& paint);
// A blurred fill: the shape convolved with a Gaussian of deviation `sigma`,
// used for shadows and glows.
void SoftFill(Image& image, const Shape& shape, const Rgba& colour, float sigma);
// Blends a coverage mask (its alpha) tinted with `colour`, the mask's centre
// placed at (cx, cy), scaled by (sx, sy) and turned by `angle` radians.
void DrawMask(Image& image, const Image& mask, const Rgba& colour, float cx, float cy, float sx = 1, float sy = 1,
              float angle = 0);
