/*
 * Aborts on a broken expectation, so the fuzzer reports that input.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTarget.h"

void FuzzExpect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz target: expected %s\n", what);
    std::abort();
}
