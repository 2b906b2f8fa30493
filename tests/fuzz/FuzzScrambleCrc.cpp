// The asset library's name-keyed scramble and its CRC-32. The first byte
// gives the key's length, the key follows, the rest is the data: scrambling
// twice restores the data, and the checksum forms agree with each other.

#include <algorithm>

#include "FuzzTarget.h"
#include "lumoras/Lumoras.h"
#include "lumoras/TVNCRC32.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0], size - 1);
    const std::string key = FuzzText(data + 1, keyLength);
    const std::vector<std::uint8_t> original(data + 1 + keyLength, data + size);

    std::vector<std::uint8_t> bytes = original;
    Lumoras::Crypt(bytes, key);
    Lumoras::Crypt(bytes, key);
    FuzzExpect(bytes == original, "scrambling twice to restore the data");

    const std::string text(original.begin(), original.end());
    for (auto textCase : {TVNCRC32::Case::Upper, TVNCRC32::Case::Lower, TVNCRC32::Case::AsIs})
        FuzzExpect(std::uint32_t(TVNCRC32::GenerateInt(text, textCase)) == TVNCRC32::Generate(text, textCase),
                   "both checksum forms to give the same bits");
    // An ASCII text's UTF-16 units are its bytes.
    if (std::all_of(original.begin(), original.end(), [](std::uint8_t b) { return b < 0x80; }))
        FuzzExpect(TVNCRC32::Generate(original) == TVNCRC32::Generate(text, TVNCRC32::Case::AsIs),
                   "an ASCII text and its bytes to have one checksum");
    return 0;
}
