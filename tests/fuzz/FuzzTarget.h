#pragma once
// A fuzz target is one function taking bytes, the entry point libFuzzer
// calls. Each target hands the bytes to a reader the real programs call and
// checks what every input must keep. Built with clang's libFuzzer
// (SOLITAIRE_FUZZ) it is fuzzed; otherwise FuzzReplay runs every file of its
// corpus through it as a regression test.

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Aborts with what did not hold, so the fuzzer keeps the input as a finding
// and a replay fails.
void FuzzExpect(bool holds, const char* what);

inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
