/*
 * Wraps liblzma's raw LZMA1 coder with a hand-written 9-byte header, in memory and for files.
 * Compression writes the header and then appends the coded data; decompression validates the
 * header in StartDecoder before any data is decoded. Both directions share the Code loop, which
 * differs only in the start offset and the expected size. The file functions read the whole input,
 * call the memory functions and write the result through a temporary file.
 */
#include "lumoras/LZMA.h"

#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr std::uint32_t DefaultPreset = 6;
constexpr std::size_t PropsSize = 5;

// Owns a liblzma stream for the duration of one coding.
struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    Stream() = default;
    ~Stream() { lzma_end(&s); }
    // Two copies would each call lzma_end on the same internal state, so copying is disabled.
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

// Lowest byte first: 0x00010203 is appended as 03 02 01 00.
void PutLE32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The caller must guarantee four readable bytes. Each byte is widened before shifting, since a
// promoted signed int could overflow at 24 bits.
std::uint32_t GetLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Runs the coder over the whole input in one call and appends its output.
bool Code(Stream& stream, const std::vector<std::uint8_t>& input, std::size_t offset, std::vector<std::uint8_t>& output,
          std::size_t expected) {
    stream.s.next_in = input.data() + offset;
    stream.s.avail_in = input.size() - offset;
    std::vector<std::uint8_t> chunk(64 * 1024);
    // Each pass offers an empty 64 KiB chunk and appends only the part that was filled, so output
    // may already hold a header. An expected value of SIZE_MAX means the final size is not known.
    for (;;) {
        stream.s.next_out = chunk.data();
        stream.s.avail_out = chunk.size();
        // LZMA_FINISH is right from the first call because the entire input is already in memory.
        const lzma_ret ret = lzma_code(&stream.s, LZMA_FINISH);
        output.insert(output.end(), chunk.data(), chunk.data() + (chunk.size() - stream.s.avail_out));
        if (ret == LZMA_STREAM_END) return expected == SIZE_MAX || output.size() == expected;
        if (ret != LZMA_OK) return false;
        // Stops data that outgrows its declared length, so output exceeds the limit by at most one
        // chunk.
        if (expected != SIZE_MAX && output.size() > expected) return false;
        // With the input used up and room left in the chunk, no further call could make progress,
        // so the data is truncated.
        if (stream.s.avail_in == 0 && stream.s.avail_out != 0) return false;
    }
}

bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits beside the target, which keeps the rename within one directory.
    const std::string temp = path + ".lzmatmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing forces buffered bytes out, so a full disk shows up in the check below and not
        // after the rename. The enclosing block closes the file before it is renamed.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code err;
    std::filesystem::rename(temp, path, err);
    if (err) std::remove(temp.c_str());
    return !err;
}

// Returning false lets callers report a reason and fail in one expression; a null error pointer
// just drops the text.
bool Refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// The raw decoder for the header's properties, bounded as the class comment says.
bool StartDecoder(Stream& stream, const std::vector<std::uint8_t>& input, std::string* error) {
    // The properties take five bytes and the length four more, so input must hold at least
    // HeaderSize bytes; DecompressMemory checks this first.
    lzma_filter filter{LZMA_FILTER_LZMA1, nullptr};
    if (lzma_properties_decode(&filter, nullptr, input.data(), PropsSize) != LZMA_OK)
        return Refuse(error, "the LZMA header's coder properties are invalid");
    // liblzma allocated the options with malloc, as no allocator was given, so free releases them
    // on every return path.
    std::unique_ptr<lzma_options_lzma, void (*)(void*)> options(static_cast<lzma_options_lzma*>(filter.options),
                                                                std::free);
    const std::uint32_t length = GetLE32(input.data() + PropsSize);
    if (length > LZMA::MaxOutputBytes)
        return Refuse(error, "the LZMA header claims " + std::to_string(length) + " bytes, more than the " +
                                 std::to_string(LZMA::MaxOutputBytes) + " a file may hold");
    if (options->dict_size > LZMA::MaxDictionaryBytes)
        return Refuse(error, "the LZMA header asks for a dictionary of " + std::to_string(options->dict_size) +
                                 " bytes, more than the " + std::to_string(LZMA::MaxDictionaryBytes) + " allowed");
    // The dictionary is cut to the output length but not below liblzma's 4096-byte minimum. A
    // header asking for 8 MiB with a length of 1000000 gets 1000000, and one with a length of 100
    // gets 4096. The inner max keeps the upper bound from falling below the lower one.
    options->dict_size = std::clamp(options->dict_size, std::uint32_t(LZMA_DICT_SIZE_MIN),
                                    std::max(length, std::uint32_t(LZMA_DICT_SIZE_MIN)));
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    // The raw data need not contain an end marker, so the decoder has to be told the length to
    // know where to stop.
    options->ext_size_low = length;
    options->ext_size_high = 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, options.get()}, {LZMA_VLI_UNKNOWN, nullptr}};
    // liblzma reports UINT64_MAX for a filter chain it cannot use, so such options are refused
    // here too.
    if (lzma_raw_decoder_memusage(filters) > LZMA::MaxDecoderBytes)
        return Refuse(error, "the LZMA decoder would need more than " + std::to_string(LZMA::MaxDecoderBytes) +
                                 " bytes of memory");
    if (lzma_raw_decoder(&stream.s, filters) != LZMA_OK) return Refuse(error, "the LZMA decoder could not start");
    return true;
}
}  // namespace

bool LZMA::CompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output) {
    output.clear();
    if (input.size() > MaxOutputBytes) return false;
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, DefaultPreset)) return false;
    // Without the end marker flag, the encoder relies on the exact input size given below.
    options.ext_flags = 0;
    options.ext_size_low = static_cast<std::uint32_t>(input.size());
    options.ext_size_high = 0;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    Stream stream;
    if (lzma_raw_encoder(&stream.s, filters) != LZMA_OK) return false;

    // The preset's pb 2, lp 0 and lc 3 give (2 * 5 + 0) * 9 + 3 = 93, the first header byte. The
    // header must be written before Code appends the data.
    output.push_back(static_cast<std::uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc));
    PutLE32(output, options.dict_size);
    PutLE32(output, static_cast<std::uint32_t>(input.size()));
    // The compressed size cannot be known in advance, so no expected size is given.
    if (Code(stream, input, 0, output, SIZE_MAX)) return true;
    output.clear();
    return false;
}

bool LZMA::DecompressMemory(const std::vector<std::uint8_t>& input, std::vector<std::uint8_t>& output,
                            std::string* error) {
    output.clear();
    if (input.size() < HeaderSize) return Refuse(error, "shorter than the 9-byte LZMA header");
    Stream stream;
    if (!StartDecoder(stream, input, error)) return false;
    // Decoding starts after the header, and the result must have exactly the declared length,
    // which StartDecoder has already bounded.
    if (Code(stream, input, HeaderSize, output, GetLE32(input.data() + PropsSize))) return true;
    output.clear();
    return Refuse(error, "the LZMA data is damaged or does not match the header's length");
}

bool LZMA::CompressFile(const std::string& inFile, const std::string& outFile) {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> output;
    // The chain stops at the first failure, so outFile is not touched unless reading and
    // compressing both succeeded.
    return ReadAll(inFile, input) && CompressMemory(input, output) && WriteReplacing(outFile, output);
}

bool LZMA::DecompressFile(const std::string& inFile, const std::string& outFile, std::string* error) {
    std::vector<std::uint8_t> input;
    std::vector<std::uint8_t> output;
    bool done = false;
    if (!ReadAll(inFile, input))
        Refuse(error, "cannot read " + inFile);
    else if (DecompressMemory(input, output, error))
        done = WriteReplacing(outFile, output) || Refuse(error, "cannot write " + outFile);
    if (done) return true;
    std::error_code ignored;
    // Any failure also removes a file that was at outFile before the call, so old content is not
    // mistaken for a new result. An error from the removal itself, such as a refused delete, is
    // ignored.
    std::filesystem::remove(outFile, ignored);
    return false;
}
