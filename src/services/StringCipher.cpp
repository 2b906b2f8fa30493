/*
 * Enciphers text under a passphrase and opens it again. Encipher draws a salt, derives key and IV
 * from it, runs the cipher and encodes header, salt and body together; Decipher takes the same
 * steps backwards, reading the salt from the text. Both directions share KeyAndIv and Run, so a
 * change to the rounds, sizes or header makes texts written before unreadable.
 */
#include "services/StringCipher.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/Utf8.h"

namespace {
constexpr int Rounds = 10000;
constexpr int KeyBytes = 32;
constexpr int IvBytes = 16;
constexpr int SaltBytes = 8;
constexpr char Magic[] = "Salted__";
// sizeof counts the closing zero of the literal, which is not part of the format: 9 - 1 = 8.
constexpr size_t MagicBytes = sizeof(Magic) - 1;

using Bytes = std::vector<unsigned char>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Key then IV, drawn together from the passphrase and the salt.
Bytes KeyAndIv(const std::string& passphrase, const unsigned char* salt) {
    // 48 bytes in one draw: the first 32 are the key, the last 16 the IV. Run relies on this
    // order.
    Bytes out(KeyBytes + IvBytes);
    PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt, SaltBytes, Rounds, EVP_sha256(),
                      static_cast<int>(out.size()), out.data());
    return out;
}

// Runs AES-256-CBC over input; nothing when the padding does not check (wrong passphrase).
std::optional<Bytes> Run(bool encipher, const Bytes& keyIv, const unsigned char* input, size_t size) {
    // The deleter frees the context on each return path below.
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyIv.data(),
                                      keyIv.data() + KeyBytes, encipher ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes when enciphering, so one extra block is enough room: 5 bytes
    // become 16, and 16 become 32.
    Bytes out(size + IvBytes);
    int written = 0, last = 0;
    // The final call writes behind what the update wrote; when deciphering, it is also the step
    // that checks the padding.
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::string Base64(const Bytes& bytes) {
    // Four characters for each started group of three bytes: 32 bytes give 4 * (34 / 3) = 44.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// Takes a copy in order to trim it: a line end after the text would otherwise break the
// multiple-of-four rule.
std::optional<Bytes> FromBase64(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    if (text.empty() || text.size() % 4 != 0) return std::nullopt;
    Bytes bytes(text.size() / 4 * 3);
    const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts the '=' padding as zero bytes.
    size_t size = static_cast<size_t>(length);
    for (size_t i = text.size(); i > 0 && text[i - 1] == '='; --i) --size;
    bytes.resize(size);
    return bytes;
}

std::optional<std::string> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
}  // namespace

std::string StringCipher::Encipher(const std::string& plain, const std::string& passphrase) {
    Bytes out(Magic, Magic + MagicBytes);
    unsigned char salt[SaltBytes];
    RAND_bytes(salt, SaltBytes);
    out.insert(out.end(), salt, salt + SaltBytes);
    auto body = Run(true, KeyAndIv(passphrase, salt), reinterpret_cast<const unsigned char*>(plain.data()),
                    plain.size());
    if (body) out.insert(out.end(), body->begin(), body->end());
    return Base64(out);
}

std::optional<std::string> StringCipher::Decipher(const std::string& text, const std::string& passphrase,
                                                  std::string* error) {
    auto bytes = FromBase64(text);
    if (!bytes) return Fail(error, "not base64");
    // The length is tested first, so neither the comparison nor the salt pointer reads past the
    // end. A text of exactly these 16 bytes gets through here but fails in Run, as an empty body
    // has no padding block.
    if (bytes->size() < MagicBytes + SaltBytes || !std::equal(Magic, Magic + MagicBytes, bytes->begin()))
        return Fail(error, "not a salted cipher text");
    const unsigned char* salt = bytes->data() + MagicBytes;
    const size_t head = MagicBytes + SaltBytes;
    auto plain = Run(false, KeyAndIv(passphrase, salt), bytes->data() + head, bytes->size() - head);
    // A wrong passphrase passes the padding check about once in 256 tries;
    // the garbage it then yields is practically never well-formed UTF-8.
    if (!plain) return Fail(error, "the passphrase does not open it");
    std::string opened(plain->begin(), plain->end());
    if (!IsUtf8(opened)) return Fail(error, "the passphrase does not open it");
    return opened;
}

// The macro is fixed at compile time, so a new passphrase needs a rebuild and the stored texts
// enciphered anew.
std::string StringCipher::BuildPassphrase() { return SOLITAIRE_CONFIG_PASSPHRASE; }
