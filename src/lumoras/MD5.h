#pragma once
// MD5 (RFC 1321), the digest a bundle's 128-bit content hash is made of. Our
// own, so the library builds where no crypto library exists (the web build).
// It names content, it does not protect it: a hash only tells a damaged or
// outdated copy from the one the manifest lists.

#include <array>
#include <cstddef>
#include <cstdint>

class MD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    static Digest Of(const std::uint8_t* data, std::size_t size);

    // The same digest over data given in parts (a file read in chunks).
    void Add(const std::uint8_t* data, std::size_t size);
    Digest Finish();

private:
    void Block(const std::uint8_t* block);
    std::array<std::uint32_t, 4> state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    std::array<std::uint8_t, 64> pending_{};  // the start of a block not yet full
    std::uint64_t size_ = 0;
};
