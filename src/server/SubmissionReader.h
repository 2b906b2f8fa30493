#pragma once
// Reads a win submission's JSON strictly: every field of the right type and
// within its bounds, or a reason a client can act on.

#include <string>

#include "server/WinSubmission.h"

class SubmissionReader {
public:
    static constexpr size_t MaxLineMoves = 4000;
    static constexpr size_t MaxPlayerLength = 64;
    static constexpr size_t MaxNameLength = 32;  // bytes of UTF-8

    // Empty on success, else why the body is refused.
    static std::string Read(const std::string& body, WinSubmission& submission);
};
