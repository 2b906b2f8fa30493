#include "lumoras/AssetBundle.h"

#include <cstring>

#include "lumoras/MD5.h"

namespace {

constexpr char Signature[] = "LMAB1\n";
constexpr std::size_t SignatureSize = 6;
enum Kind : std::uint8_t { KindText = 0, KindBytes = 1 };

void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads the layout field by field; any overrun marks the reader failed.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;

    std::uint64_t Number(int size) {
        if (!ok || bytes.size() - at < std::size_t(size)) return ok = false, 0;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= std::uint64_t(bytes[at + i]) << (8 * i);
        at += size;
        return value;
    }
    std::vector<std::uint8_t> Block(std::uint64_t size) {
        if (!ok || bytes.size() - at < size) return ok = false, std::vector<std::uint8_t>();
        std::vector<std::uint8_t> block(bytes.begin() + at, bytes.begin() + at + size);
        at += size;
        return block;
    }
};

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < SignatureSize || std::memcmp(bytes.data(), Signature, SignatureSize) != 0) return nullptr;
    Reader in{bytes, SignatureSize};
    auto bundle = std::make_shared<AssetBundle>();
    const std::uint64_t count = in.Number(4);
    for (std::uint64_t i = 0; in.ok && i < count; ++i) {
        const auto nameBytes = in.Block(in.Number(2));
        const auto kind = in.Number(1);
        const auto data = in.Block(in.Number(4));
        if (!in.ok || kind > KindBytes) return nullptr;
        std::string assetName(nameBytes.begin(), nameBytes.end());
        if (kind == KindText)
            bundle->AddText(assetName, std::string(data.begin(), data.end()));
        else
            bundle->AddBytes(assetName, data);
    }
    if (!in.ok || in.at != bytes.size()) return nullptr;
    return bundle;
}

std::vector<std::uint8_t> AssetBundle::ToBytes() const {
    std::vector<std::uint8_t> out(Signature, Signature + SignatureSize);
    Put(out, assets.size(), 4);
    for (const Asset& asset : assets) {
        Put(out, asset.name.size(), 2);
        out.insert(out.end(), asset.name.begin(), asset.name.end());
        if (const auto* text = std::any_cast<std::string>(&asset.data)) {
            Put(out, KindText, 1);
            Put(out, text->size(), 4);
            out.insert(out.end(), text->begin(), text->end());
        } else if (const auto* data = std::any_cast<std::vector<std::uint8_t>>(&asset.data)) {
            Put(out, KindBytes, 1);
            Put(out, data->size(), 4);
            out.insert(out.end(), data->begin(), data->end());
        }
    }
    return out;
}

LM_Hash128 AssetBundle::ContentHash(const std::vector<std::uint8_t>& bytes) {
    const MD5::Digest digest = MD5::Of(bytes.data(), bytes.size());
    LM_Hash128 hash;
    for (int i = 0; i < 8; ++i) hash.high = (hash.high << 8) | digest[i];
    for (int i = 8; i < 16; ++i) hash.low = (hash.low << 8) | digest[i];
    return hash;
}

LM_Object AssetBundle::LoadAsset(const std::string& assetName, std::type_index type) const {
    for (const Asset& asset : assets)
        if (asset.name == assetName && std::type_index(asset.data.type()) == type) return asset.data;
    return LM_Object();
}

std::vector<const AssetBundle::Asset*> AssetBundle::LoadAllAssets(std::type_index type) const {
    std::vector<const Asset*> found;
    for (const Asset& asset : assets)
        if (std::type_index(asset.data.type()) == type) found.push_back(&asset);
    return found;
}
