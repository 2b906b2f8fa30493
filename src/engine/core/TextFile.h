#pragma once
// Whole-file text reading and crash-safe writing.
//
// WriteTextFileAtomically writes to "<path>.tmp", flushes it and renames it
// over path, so a crash or a full disk leaves either the old file or the new
// one, never a torn mix. The folder must exist.
//
// A platform whose files need a flush beyond the disk (the web build keeps the
// player's files in the browser's IndexedDB) installs a hook that runs after
// every file replaced.

#include <optional>
#include <string>

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadTextFile(const std::string& path);

// False (with a warning logged) when the file could not be written; the old
// file is then untouched.
bool WriteTextFileAtomically(const std::string& path, const std::string& text);

// Renames a damaged file to "<path>.corrupt-<unix time>" so nothing in it is
// lost, logging why with a warning (an error when the rename fails).
void KeepFileAside(const std::string& path, const std::string& why);

// Called with the path after each successful WriteTextFileAtomically; null for none.
using FileWrittenHook = void (*)(const std::string& path);
void SetFileWrittenHook(FileWrittenHook hook);
