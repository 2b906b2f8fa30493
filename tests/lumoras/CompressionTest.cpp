// The compressed file layout, the one-per-frame decompression rule, the
// name-keyed scramble and the checksum arithmetic (CRC and the MD5 content hash).

#include <filesystem>
#include <fstream>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/TempFolder.h"
#include "lumoras/AssetBundle.h"
#include "lumoras/LZMA.h"
#include "lumoras/Lumoras.h"
#include "lumoras/TVNCRC32.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Opening the stream replaces any old content, and binary mode stores each byte as it is. The
// stream is a temporary, so the file is closed and complete when the function returns.
void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty vector, just like an empty file, so the tests ask
// the file system when they need to know whether a file exists.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes depend on the index alone, so a test can call this again to get its expected data. For
// i = 40 the value is 280 ^ 1 = 281, and the cast keeps 281 - 256 = 25.
Bytes Pattern(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 5));
    return bytes;
}

// A headless engine, for the per-frame rule.
class LumorasFrames : public EngineTest {};

}  // namespace

TEST(LZMA, TenByteFileHasPropertiesThenFourByteLengthThenData) {
    TempFolder dir;
    const Bytes original = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    WriteFile(dir.Path() + "/in", original);
    ASSERT_TRUE(LZMA::CompressFile(dir.Path() + "/in", dir.Path() + "/out.lzma"));

    const Bytes packed = ReadFile(dir.Path() + "/out.lzma");
    // More than nine bytes means that data follows the header, and it keeps the iterators below
    // inside the vector.
    ASSERT_GT(packed.size(), 9u);
    // The first byte packs the three settings as (pb * 5 + lp) * 9 + lc, here 93 or 0x5d, the
    // value that also starts the handmade headers further down.
    EXPECT_EQ(packed[0], (2 * 5 + 0) * 9 + 3);  // default lc=3 lp=0 pb=2
    // The length is little-endian, so 10 is stored as 10, 0, 0, 0. It takes four bytes, not the
    // eight of the common .lzma header, so the two layouts are not interchangeable.
    EXPECT_EQ(Bytes(packed.begin() + 5, packed.begin() + 9), (Bytes{10, 0, 0, 0}));

    ASSERT_TRUE(LZMA::DecompressFile(dir.Path() + "/out.lzma", dir.Path() + "/back"));
    EXPECT_EQ(ReadFile(dir.Path() + "/back"), original);
}

TEST(LZMA, MemoryRoundTripsEmptySmallAndLargeInputs) {
    // No data at all, a single byte, and 3145745 bytes, a length that is no multiple of a round
    // buffer size.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(3 * 1024 * 1024 + 17)}) {
        const Bytes original = Pattern(size);
        Bytes packed, unpacked;
        ASSERT_TRUE(LZMA::CompressMemory(original, packed)) << size;
        ASSERT_TRUE(LZMA::DecompressMemory(packed, unpacked)) << size;
        EXPECT_EQ(unpacked, original) << size;
    }
}

TEST(LZMA, CorruptOrTruncatedDataFailsAndLeavesNoOutputFile) {
    TempFolder dir;
    Bytes packed;
    ASSERT_TRUE(LZMA::CompressMemory(Pattern(50000), packed));
    // The header survives the cut and still promises 50000 bytes, but the stream ends early.
    Bytes truncated(packed.begin(), packed.begin() + packed.size() / 2);
    Bytes wrongLength = packed;
    // 50000 is 0xC350, so flipping this bit turns the low byte 0x50 into 0x10. The header then
    // claims 49936 bytes, 64 fewer than the stream holds.
    wrongLength[5] ^= 0x40;
    Bytes out;
    EXPECT_FALSE(LZMA::DecompressMemory(truncated, out));
    EXPECT_FALSE(LZMA::DecompressMemory(wrongLength, out));
    EXPECT_FALSE(LZMA::DecompressMemory(Bytes{0x5d, 0, 0}, out));

    const std::string target = dir.Path() + "/cache.c";
    WriteFile(target, Bytes{42});  // a stale copy must not pass for the result
    WriteFile(dir.Path() + "/bad", truncated);
    EXPECT_FALSE(LZMA::DecompressFile(dir.Path() + "/bad", target));
    EXPECT_FALSE(std::filesystem::exists(target));
    // The target is already gone here, so this checks that a missing source does not create one.
    EXPECT_FALSE(LZMA::DecompressFile(dir.Path() + "/missing", target));
    EXPECT_FALSE(std::filesystem::exists(target));
}

// A header is outside data: a 9-byte file must not make the decoder allocate
// what it claims. The header's dictionary (bytes 1..4) and length (5..8).
TEST(LZMA, HeaderClaimsBeyondTheLimitsAreRefusedWithAClearError) {
    struct Case {
        Bytes file;
        const char* error;
    };
    // Numbers are little-endian: ff ff ff 7f is 2147483647, and a final 0x04 is 0x04000000, or 64
    // MiB. The dictionary 0, 0, 0x80, 0 is 8 MiB. The property byte 0xff is 255, above 224, the
    // highest that valid lc, lp and pb can give.
    const Case cases[] = {
        {{0x5d, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f}, "claims 2147483647 bytes"},
        {{0x5d, 0xff, 0xff, 0xff, 0xff, 10, 0, 0, 0}, "dictionary of 4294967295 bytes"},
        {{0x5d, 0, 0, 0x80, 0, 0, 0, 0, 0x04}, "damaged"},  // 64 MiB is allowed; no data follows
        {{0xff, 0, 0, 0x80, 0, 10, 0, 0, 0}, "coder properties"},
        {{0x5d, 0, 0}, "shorter than"},
    };
    for (const Case& c : cases) {
        // The output starts with one byte, so finding it empty proves that a refusal clears what
        // the caller passed in.
        Bytes out{1};
        std::string error;
        EXPECT_FALSE(LZMA::DecompressMemory(c.file, out, &error));
        EXPECT_TRUE(out.empty());
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(LZMA, ALargerDictionaryThanTheOutputStillDecodes) {
    Bytes packed, unpacked;
    ASSERT_TRUE(LZMA::CompressMemory(Pattern(5000), packed));
    const std::uint32_t dictionary = LZMA::MaxDictionaryBytes;
    // Overwrites the dictionary field, lowest byte first, and leaves the stream alone. A decoder
    // may use a larger dictionary than the encoder did, since the stream's distances still fit in
    // it.
    for (int i = 0; i < 4; ++i) packed[1 + i] = std::uint8_t(dictionary >> (8 * i));
    ASSERT_TRUE(LZMA::DecompressMemory(packed, unpacked));
    EXPECT_EQ(unpacked, Pattern(5000));
}

TEST_F(LumorasFrames, DeCompressRunsOncePerFrame) {
    TempFolder dir;
    WriteFile(dir.Path() + "/a", Pattern(100));
    ASSERT_TRUE(Lumoras::Compress(dir.Path() + "/a", dir.Path() + "/a.lzma"));
    // Starts a fresh frame, because the permission to decompress is static and may have been used
    // up earlier.
    engine.RunFrame();

    EXPECT_TRUE(Lumoras::DeCompress(dir.Path() + "/a.lzma", dir.Path() + "/one"));
    EXPECT_FALSE(Lumoras::canDecompress);
    // A refusal returns false just as a failure does and writes nothing, so the caller has to ask
    // again in a later frame.
    EXPECT_FALSE(Lumoras::DeCompress(dir.Path() + "/a.lzma", dir.Path() + "/two"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/two"));

    engine.RunFrame();
    EXPECT_TRUE(Lumoras::DeCompress(dir.Path() + "/a.lzma", dir.Path() + "/two"));
    EXPECT_EQ(ReadFile(dir.Path() + "/two"), Pattern(100));
}

TEST(Crypt, ChangesOnlyAsManyBytesAsTheKeyHasAndRestoresOnSecondPass) {
    const Bytes original = Pattern(2000);
    Bytes data = original;
    Lumoras::Crypt(data, "bg/bg1");
    // Each key byte is XORed into the data byte at the same index, with the slash taken as a dash.
    // For i = 1 that is 7 ^ 'g' (103) = 96.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(data[i], original[i] ^ std::uint8_t("bg-bg1"[i])) << i;
    EXPECT_TRUE(std::equal(data.begin() + 6, data.end(), original.begin() + 6));
    // XOR with the same key undoes itself, so one function both scrambles and restores.
    Lumoras::Crypt(data, "bg/bg1");
    EXPECT_EQ(data, original);
}

TEST(Crypt, SlashesOfTheKeyCountAsDashesAndEmptyKeyDoesNothing) {
    Bytes slash = Pattern(64), back = Pattern(64), dash = Pattern(64), none = Pattern(64);
    Lumoras::Crypt(slash, "cf/card/face");
    Lumoras::Crypt(back, "cf\\card\\face");
    Lumoras::Crypt(dash, "cf-card-face");
    Lumoras::Crypt(none, "");
    EXPECT_EQ(slash, dash);
    EXPECT_EQ(back, dash);
    EXPECT_EQ(none, Pattern(64));
}

TEST(Crypt, KeyLongerThanDataOrLimitChangesAtMostTheLimit) {
    const Bytes three = Pattern(3);
    Bytes small = three;
    Lumoras::Crypt(small, "a-long-key");
    // The data ends before the key does, so only "a-l" is used.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(small[i], three[i] ^ std::uint8_t("a-l"[i])) << i;

    const Bytes original = Pattern(3000);
    Bytes big = original;
    // A key of 0x01 bytes flips just the lowest bit, which makes the border at 1024 easy to see:
    // byte 1023 changes and byte 1024 does not.
    Lumoras::Crypt(big, std::string(2000, '\x01'));
    for (std::size_t i = 0; i < 3000; ++i) EXPECT_EQ(big[i], i < 1024 ? original[i] ^ 1 : original[i]) << i;
}

TEST(TVNCRC32, CheckValueIsTheComplementOfTheCommonCrc) {
    // The common CRC-32 of these digits is 0xCBF43926, and inverting all its bits gives
    // 0x340BC6D9. Digits have no case, so the default case rule does not affect the result.
    EXPECT_EQ(TVNCRC32::Generate("123456789"), 0x340BC6D9u);
    const std::string digits = "123456789";
    EXPECT_EQ(TVNCRC32::Generate(Bytes(digits.begin(), digits.end())), 0x340BC6D9u);
    EXPECT_EQ(TVNCRC32::GenerateInt("123456789"), std::int32_t(0x340BC6D9));
}

TEST(TVNCRC32, CaseRulesAndEmptyInputs) {
    using C = TVNCRC32::Case;
    EXPECT_EQ(TVNCRC32::Generate("abc", C::Upper), TVNCRC32::Generate("ABC", C::AsIs));
    // With no rule given, text is converted to upper case before it is summed.
    EXPECT_EQ(TVNCRC32::Generate("abc"), TVNCRC32::Generate("ABC", C::AsIs));
    EXPECT_EQ(TVNCRC32::Generate("ABC", C::Lower), TVNCRC32::Generate("abc", C::AsIs));
    EXPECT_NE(TVNCRC32::Generate("abc", C::AsIs), TVNCRC32::Generate("ABC", C::AsIs));
    // The common CRC of no bytes is 0, whose complement would be 0xFFFFFFFF. Empty input is
    // therefore a case of its own and gives 0.
    EXPECT_EQ(TVNCRC32::Generate(""), 0u);
    EXPECT_EQ(TVNCRC32::Generate(Bytes{}), 0u);
    // This checksum is 0xCADBBE3D, whose top bit is set, so the signed form is negative. Casting
    // it back must give the same 32 bits.
    const std::int32_t negative = TVNCRC32::GenerateInt("abc", C::AsIs);
    EXPECT_EQ(static_cast<std::uint32_t>(negative), TVNCRC32::Generate("abc", C::AsIs));
}

TEST(TVNCRC32, TextIsCheckedOverUtf16CodeUnits) {
    // "é" is one UTF-16 unit 0x00E9; its checksum equals that of the byte E9.
    EXPECT_EQ(TVNCRC32::Generate("\xC3\xA9", TVNCRC32::Case::AsIs), TVNCRC32::Generate(Bytes{0xE9}));
    // "€" (U+20AC) enters through its low byte AC.
    EXPECT_EQ(TVNCRC32::Generate("\xE2\x82\xAC", TVNCRC32::Case::AsIs), TVNCRC32::Generate(Bytes{0xAC}));
}

TEST(ContentHash, IsTheMd5OfTheBytesAcrossBlockBoundaries) {
    // RFC 1321's own vectors, and lengths around the 56- and 64-byte padding edges
    // (checked against md5sum).
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},
        {std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
    };
    // MD5 padding needs at least nine bytes: one marker and an eight-byte length. 55 + 9 = 64 just
    // fits one block, 56 spills into a second, and 64 fills a block so that the padding gets its
    // own.
    for (const auto& [text, md5] : cases)
        EXPECT_EQ(AssetBundle::ContentHash(Bytes(text.begin(), text.end())).ToString(), md5) << text.size();
}
