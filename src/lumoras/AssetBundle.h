#pragma once
// A loaded asset bundle: named assets, each a text (std::string) or a byte
// array. The bundle file layout (all integers little-endian):
//
//   "LMAB1\n"                      6-byte signature
//   u32 count                      number of assets
//   count times:
//     u16 name length, name        UTF-8
//     u8  kind                     0 text, 1 bytes
//     u32 data length, data
//
// A bundle's content hash (the hash its manifest lists) is the MD5 of these
// bytes, so a damaged copy is recognised before it is used.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "lumoras/LM_Hash128.h"
#include "lumoras/LM_Object.h"

class AssetBundle {
public:
    struct Asset {
        std::string name;
        LM_Object data;  // std::string or std::vector<std::uint8_t>
    };

    // Reads the layout above; nothing for anything else.
    static std::shared_ptr<AssetBundle> FromBytes(const std::vector<std::uint8_t>& bytes);
    std::vector<std::uint8_t> ToBytes() const;
    static LM_Hash128 ContentHash(const std::vector<std::uint8_t>& bytes);

    void AddText(const std::string& name, const std::string& text) { assets.push_back({name, text}); }
    void AddBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) { assets.push_back({name, bytes}); }

    // The asset of that name holding that type, or an empty object.
    LM_Object LoadAsset(const std::string& name, std::type_index type) const;
    // Every asset holding that type, in bundle order.
    std::vector<const Asset*> LoadAllAssets(std::type_index type) const;

    std::string name;
    std::vector<Asset> assets;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;
