// The asset library's LZMA file layout as the download cache decompresses
// it. A refusal says why and leaves no output; what decodes has the length
// the header gives, and compresses back to something that decodes the same.

#include "FuzzTarget.h"
#include "lumoras/LZMA.h"

namespace {
std::uint32_t HeaderLength(const std::uint8_t* data) {
    return std::uint32_t(data[5]) | std::uint32_t(data[6]) << 8 | std::uint32_t(data[7]) << 16 |
           std::uint32_t(data[8]) << 24;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> input(data, data + size);
    std::vector<std::uint8_t> output;
    std::string error;
    if (!LZMA::DecompressMemory(input, output, &error)) {
        FuzzExpect(!error.empty() && output.empty(), "a refusal with a reason and no output");
        return 0;
    }
    FuzzExpect(output.size() == HeaderLength(data), "the output length the header gives");
    if (output.size() > (64u << 10)) return 0;  // round trips of large outputs only slow the search
    std::vector<std::uint8_t> packed, unpacked;
    FuzzExpect(LZMA::CompressMemory(output, packed), "the output to compress");
    FuzzExpect(LZMA::DecompressMemory(packed, unpacked) && unpacked == output, "the round trip to restore it");
    return 0;
}
