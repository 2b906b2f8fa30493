#pragma once
// The passphrase-based AES string cipher of the service configuration:
// AES-256-CBC with key and IV drawn from the passphrase by PBKDF2-HMAC-SHA256
// (10000 rounds, an 8-byte random salt), written as one base64 line of
// "Salted__", the salt and the enciphered bytes. The same text as
//     openssl enc -aes-256-cbc -pbkdf2 -a -A -pass pass:PASSPHRASE
// makes and reads, so a maintainer can check a file without our tool.
//
// The game's passphrase is a build setting (the CMake cache value
// SOLITAIRE_CONFIG_PASSPHRASE), never written in the code.

#include <optional>
#include <string>

class StringCipher {
public:
    static std::string Encipher(const std::string& plain, const std::string& passphrase);
    // Nothing when the text is not base64 of a salted cipher text or the
    // passphrase does not open it (the padding does not check or what comes
    // out is not UTF-8 text); *error then says why.
    static std::optional<std::string> Decipher(const std::string& text, const std::string& passphrase,
                                               std::string* error = nullptr);
    // The build's passphrase.
    static std::string BuildPassphrase();
};
