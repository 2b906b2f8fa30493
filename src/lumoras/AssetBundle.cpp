/*
 * Packs named text and byte assets held in memory into one little-endian layout, and reads that
 * layout back in two ways. FromBytes copies every asset into memory, while FromFile hashes the
 * file in one pass, checks the signature and has IndexFile record only where each asset lies. Data
 * and ReadPart then fetch from disk on demand through FilePart, which lays the kept plain head
 * over the bytes read. An empty path_ marks a bundle held in memory, and both methods branch on
 * it. After the signature comes a count, then for each asset its name, kind and data.
 */
#include "lumoras/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

#include "lumoras/MD5.h"

namespace {

constexpr char Signature[] = "LMAB1\n";
constexpr std::size_t SignatureSize = 6;
enum Kind : std::uint8_t { KindText = 0, KindBytes = 1 };

// The lowest byte goes first, the order Reader::Number and IndexFile expect: 300 in two bytes
// becomes 44, 1.
void Put(std::vector<std::uint8_t>& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

LM_Hash128 HashOf(const MD5::Digest& digest) {
    LM_Hash128 hash;
    for (int i = 0; i < 8; ++i) hash.high = (hash.high << 8) | digest[i];
    for (int i = 8; i < 16; ++i) hash.low = (hash.low << 8) | digest[i];
    return hash;
}

// Reads the layout field by field; any overrun marks the reader failed.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
    bool ok = true;

    std::uint64_t Number(int size) {
        // The comma expression clears ok and yields 0. Every later read then fails too, so a
        // caller may do several reads and test ok once. Since at never passes the end, the
        // subtraction cannot wrap.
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

// Reads parts of a bundle file, the scrambled head replaced by its plain bytes.
class FilePart {
public:
    FilePart(const std::string& path, const std::vector<std::uint8_t>& head) : in_(path, std::ios::binary), head_(head) {}

    bool Read(std::uint64_t at, std::uint64_t size, std::string& out) {
        out.resize(size);
        if (size == 0) return true;
        if (!in_.seekg(static_cast<std::streamoff>(at)) || !in_.read(out.data(), static_cast<std::streamsize>(size)))
            return false;
        // i counts from the start of the file, not of the part: with an 8-byte head, reading 10
        // bytes at 4 replaces out[0] to out[3] by head_[4] to head_[7], and a part beyond the head
        // is left as read.
        for (std::uint64_t i = at; i < head_.size() && i < at + size; ++i) out[i - at] = static_cast<char>(head_[i]);
        return true;
    }

private:
    std::ifstream in_;
    const std::vector<std::uint8_t>& head_;
};

// Walks the layout of a bundle file of `size` bytes, leaving each asset's data where it lies.
bool IndexFile(FilePart& file, std::uint64_t size, std::vector<AssetBundle::Asset>& assets) {
    std::uint64_t at = SignatureSize;
    std::string field;
    auto number = [&](int bytes, std::uint64_t& value) {
        if (size - at < std::uint64_t(bytes) || !file.Read(at, bytes, field)) return false;
        value = 0;
        // The cast to an unsigned byte comes first, as a signed char holding 0x80 or more would
        // fill the higher bytes with ones.
        for (int i = 0; i < bytes; ++i) value |= std::uint64_t(std::uint8_t(field[i])) << (8 * i);
        at += bytes;
        return true;
    };
    std::uint64_t count = 0, nameSize = 0, kind = 0, dataSize = 0;
    // Each asset takes at least seven bytes, so a count beyond that is damage, not a list to make.
    if (!number(4, count) || count > (size - at) / 7) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!number(2, nameSize) || size - at < nameSize || !file.Read(at, nameSize, field)) return false;
        // The name is copied out now because number reuses field for the kind and size that
        // follow.
        std::string assetName = field;
        at += nameSize;
        if (!number(1, kind) || kind > KindBytes || !number(4, dataSize) || size - at < dataSize) return false;
        // The data member stays empty, which makes Type go by the text flag without reading the
        // file; at is the data's offset there.
        assets.push_back({std::move(assetName), {}, kind == KindText, at, dataSize});
        at += dataSize;
    }
    return at == size;
}
}  // namespace

std::type_index AssetBundle::Asset::Type() const {
    if (data.has_value()) return std::type_index(data.type());
    return text ? std::type_index(typeid(std::string)) : std::type_index(typeid(std::vector<std::uint8_t>));
}

std::shared_ptr<AssetBundle> AssetBundle::FromFile(const std::string& path, const Unscramble& unscramble,
                                                   LM_Hash128* hash, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = path + ": " + why;
        return nullptr;
    };
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return fail("cannot be read");
    const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);
    auto bundle = std::make_shared<AssetBundle>();
    bundle->path_ = path;
    // One pass hashes the content in chunks; only the head is kept.
    MD5 md5;
    std::vector<std::uint8_t> chunk(std::size_t(1) << 20);
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - at));
        if (!in.read(reinterpret_cast<char*>(chunk.data()), static_cast<std::streamsize>(n))) return fail("cannot be read");
        if (at == 0) {
            // The head is shorter when the file is. An empty file never gets here, which leaves
            // head_ empty for the signature check to refuse.
            bundle->head_.assign(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(std::min(n, ScrambledHead)));
            if (unscramble) unscramble(bundle->head_);
            // The plain head must be back in the chunk before md5.Add, so that the hash is that of
            // the plain content, the one ContentHash gives for the same plain bytes.
            std::copy(bundle->head_.begin(), bundle->head_.end(), chunk.begin());
        }
        md5.Add(chunk.data(), n);
        at += n;
    }
    if (hash) *hash = HashOf(md5.Finish());
    if (bundle->head_.size() < SignatureSize || std::memcmp(bundle->head_.data(), Signature, SignatureSize) != 0)
        return fail("not a bundle");
    FilePart file(path, bundle->head_);
    if (!IndexFile(file, size, bundle->assets)) return fail("malformed bundle");
    return bundle;
}

LM_Object AssetBundle::Data(const Asset& asset) const {
    if (asset.data.has_value() || path_.empty()) return asset.data;
    // What is read from disk is not stored in the asset, so each call for a file's asset reads it
    // again.
    std::string bytes;
    if (!ReadPart(asset, 0, asset.size, bytes) || bytes.size() != asset.size) {
        Log::Warning("Bundle <" + name + ">: " + path_ + " no longer holds " + asset.name);
        return LM_Object();
    }
    if (asset.text) return bytes;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool AssetBundle::ReadPart(const Asset& asset, std::uint64_t offset, std::uint64_t length, std::string& out) const {
    // Clamping offset first keeps the next subtraction from wrapping: of 10 bytes, a request for 5
    // at 8 gives 2, and one at 12 is cut to an empty part.
    offset = std::min(offset, asset.size);
    length = std::min(length, asset.size - offset);
    if (path_.empty()) {
        const auto* text = std::any_cast<std::string>(&asset.data);
        const auto* bytes = std::any_cast<std::vector<std::uint8_t>>(&asset.data);
        if (text) out = text->substr(offset, length);
        else if (bytes) out.assign(bytes->begin() + offset, bytes->begin() + offset + length);
        return text || bytes;
    }
    FilePart file(path_, head_);
    return file.Read(asset.offset + offset, length, out);
}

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
    // ok is tested again for the count itself: when that could not be read it is 0 and the loop
    // never runs. Bytes left over after the last asset are refused too.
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
    return HashOf(MD5::Of(bytes.data(), bytes.size()));
}

LM_Object AssetBundle::LoadAsset(const std::string& assetName, std::type_index type) const {
    // Name and type must both match, so a text and a byte asset may share a name; among equal
    // pairs the first wins.
    for (const Asset& asset : assets)
        if (asset.name == assetName && asset.Type() == type) return Data(asset);
    return LM_Object();
}

// No data is read here; the pointers lead into assets and hold only while that vector is not
// changed.
std::vector<const AssetBundle::Asset*> AssetBundle::LoadAllAssets(std::type_index type) const {
    std::vector<const Asset*> found;
    for (const Asset& asset : assets)
        if (asset.Type() == type) found.push_back(&asset);
    return found;
}
