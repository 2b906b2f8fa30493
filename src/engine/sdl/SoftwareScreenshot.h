#pragma once
// Draws the engine's scenes with SDL's software renderer into memory, with
// no display and no SDL_Init, for screenshots in headless runs and pixel
// tests. The picture has the platform's screen size. Textures whose pixels a
// window's renderer released are decoded again for it (and then kept).
//
//     std::vector<std::uint8_t> rgba = CaptureScreen(engine);   // top row first
//     SaveScreenshot(engine, "shot.png");

#include <cstdint>
#include <string>
#include <vector>

class Engine;

std::vector<std::uint8_t> CaptureScreen(Engine& engine);
bool SaveScreenshot(Engine& engine, const std::string& path);
