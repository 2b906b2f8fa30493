#pragma once
// A named rectangle of a texture (pixels, origin top-left). Images show
// sprites stretched to their size. Shared as std::shared_ptr<const Sprite>.

#include <memory>
#include <string>

#include "engine/render/Texture.h"

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The whole texture as one sprite.
    static std::shared_ptr<const Sprite> Whole(std::shared_ptr<Texture> texture, std::string name);
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr Sprite::Whole(std::shared_ptr<Texture> texture, std::string name) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = texture->Width();
    sprite->height = texture->Height();
    sprite->texture = std::move(texture);
    return sprite;
}
