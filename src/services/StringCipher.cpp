#include "services/StringCipher.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
constexpr int Rounds = 10000;
constexpr int KeyBytes = 32;
constexpr int IvBytes = 16;
constexpr int SaltBytes = 8;
constexpr char Magic[] = "Salted__";
constexpr size_t MagicBytes = sizeof(Magic) - 1;

using Bytes = std::vector<unsigned char>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Key then IV, drawn together from the passphrase and the salt.
Bytes KeyAndIv(const std::string& passphrase, const unsigned char* salt) {
    Bytes out(KeyBytes + IvBytes);
    PKCS5_PBKDF2_HMAC(passphrase.data(), static_cast<int>(passphrase.size()), salt, SaltBytes, Rounds, EVP_sha256(),
                      static_cast<int>(out.size()), out.data());
    return out;
}

// Runs AES-256-CBC over input; nothing when the padding does not check (wrong passphrase).
std::optional<Bytes> Run(bool encipher, const Bytes& keyIv, const unsigned char* input, size_t size) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, keyIv.data(),
                                      keyIv.data() + KeyBytes, encipher ? 1 : 0) != 1)
        return std::nullopt;
    Bytes out(size + IvBytes);
    int written = 0, last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::string Base64(const Bytes& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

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

// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF). A wrong passphrase passes the padding check about
// once in 256 tries; the garbage it then yields is never text of any length.
bool IsUtf8(const Bytes& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = bytes[i];
        int more = 0;
        unsigned int code = lead;
        if (lead < 0x80) more = 0;
        else if (lead >= 0xC2 && lead <= 0xDF) more = 1, code = lead & 0x1Fu;
        else if (lead >= 0xE0 && lead <= 0xEF) more = 2, code = lead & 0x0Fu;
        else if (lead >= 0xF0 && lead <= 0xF4) more = 3, code = lead & 0x07u;
        else return false;
        if (i + more >= bytes.size()) return false;
        for (int k = 1; k <= more; ++k) {
            if ((bytes[i + k] & 0xC0u) != 0x80u) return false;
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        if ((more == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (more == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += more + 1;
    }
    return true;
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
    if (bytes->size() < MagicBytes + SaltBytes || !std::equal(Magic, Magic + MagicBytes, bytes->begin()))
        return Fail(error, "not a salted cipher text");
    const unsigned char* salt = bytes->data() + MagicBytes;
    const size_t head = MagicBytes + SaltBytes;
    auto plain = Run(false, KeyAndIv(passphrase, salt), bytes->data() + head, bytes->size() - head);
    if (!plain || !IsUtf8(*plain)) return Fail(error, "the passphrase does not open it");
    return std::string(plain->begin(), plain->end());
}

std::string StringCipher::BuildPassphrase() { return SOLITAIRE_CONFIG_PASSPHRASE; }
