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
//
// A bundle opened from a file (FromFile) holds only where each asset lies:
// an asset's bytes are read from the file when they are asked for (Data), so
// a bundle that has been used holds no more memory than its list of names.

#include <cstdint>
#include <functional>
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
        LM_Object data;  // std::string or std::vector<std::uint8_t>; empty while it lies in the file
        bool text = false;
        std::uint64_t offset = 0;  // where the data lies in the bundle's file
        std::uint64_t size = 0;
        std::type_index Type() const;
    };
    // Undoes the file's scramble (Lumoras::Crypt); it only ever touches the
    // first ScrambledHead bytes.
    using Unscramble = std::function<void(std::vector<std::uint8_t>&)>;
    static constexpr std::size_t ScrambledHead = 1024;

    // Reads the layout above; nothing for anything else.
    static std::shared_ptr<AssetBundle> FromBytes(const std::vector<std::uint8_t>& bytes);
    // Reads the file in chunks: its content hash goes to *hash and its layout
    // is indexed; nothing (with *error) when it cannot be read or is malformed.
    static std::shared_ptr<AssetBundle> FromFile(const std::string& path, const Unscramble& unscramble,
                                                 LM_Hash128* hash, std::string* error);
    std::vector<std::uint8_t> ToBytes() const;
    static LM_Hash128 ContentHash(const std::vector<std::uint8_t>& bytes);

    void AddText(const std::string& name, const std::string& text) {
        assets.push_back({name, text, true, 0, text.size()});
    }
    void AddBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        assets.push_back({name, bytes, false, 0, bytes.size()});
    }

    // The asset of that name holding that type, or an empty object.
    LM_Object LoadAsset(const std::string& name, std::type_index type) const;
    // Every asset holding that type, in bundle order.
    std::vector<const Asset*> LoadAllAssets(std::type_index type) const;
    // The asset's data: held, or read from the file now (empty with a warning
    // when the file no longer holds it).
    LM_Object Data(const Asset& asset) const;
    // Its bytes from offset on (length of them, fewer at the end); false when
    // the file cannot be read there.
    bool ReadPart(const Asset& asset, std::uint64_t offset, std::uint64_t length, std::string& out) const;

    std::string name;
    std::vector<Asset> assets;

private:
    std::string path_;                  // the file the assets lie in, for a bundle opened with FromFile
    std::vector<std::uint8_t> head_;    // the file's first bytes, unscrambled
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;
