#pragma once
// Reads a win submission's JSON strictly: every field of the right type and
// within its bounds, or a reason a client can act on. The display name is
// kept as the board shows it.

#include <string>

#include "server/WinSubmission.h"

class SubmissionReader {
public:
    static constexpr size_t MaxLineMoves = 4000;
    static constexpr size_t MaxPlayerLength = 64;
    // A longer "name" is refused; a shorter one is cleaned to what the board
    // shows (DisplayName), and refused when nothing is left.
    static constexpr size_t MaxNameBytes = 128;

    // Empty on success, else why the body is refused.
    static std::string Read(const std::string& body, WinSubmission& submission);
};
