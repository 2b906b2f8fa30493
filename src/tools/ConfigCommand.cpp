/*
 * Runs one cipher job from arguments to output: Parse settles the mode, paths and passphrase,
 * Transform does the work in memory, and Run writes the result. Nothing is written until Transform
 * has succeeded, so a bad input leaves an existing output file alone. The helpers report their own
 * errors, and Run only turns them into an exit status.
 */
#include "tools/ConfigCommand.h"

#include <ostream>

#include "base/JsonRecord.h"
#include "engine/core/TextFile.h"
#include "services/StringCipher.h"

namespace {
constexpr const char* Usage = "usage: solitaire-tool config encipher|decipher IN OUT [--passphrase-file FILE]\n";

// An empty mode marks a failed parse; a good request has one of the two mode words.
struct Request {
    std::string mode, in, out, passphrase;
};

// The request, or an empty mode after a message on err.
Request Parse(const std::vector<std::string>& args, std::ostream& err) {
    Request request;
    // The option is accepted only in fourth place, followed by its file.
    if (args.size() != 3 && !(args.size() == 5 && args[3] == "--passphrase-file")) {
        err << Usage;
        return {};
    }
    if (args[0] != "encipher" && args[0] != "decipher") {
        err << "solitaire-tool config: \"" << args[0] << "\" is neither encipher nor decipher\n" << Usage;
        return {};
    }
    request = {args[0], args[1], args[2], StringCipher::BuildPassphrase()};
    if (args.size() == 5) {
        auto text = ReadTextFile(args[4]);
        // Without a newline, find gives npos and substr takes the whole text. An empty first line
        // is refused rather than used as a passphrase.
        if (!text || text->substr(0, text->find('\n')).empty()) {
            err << "solitaire-tool config: no passphrase in " << args[4] << '\n';
            return {};
        }
        request.passphrase = text->substr(0, text->find('\n'));
    }
    return request;
}

// The output text, or nothing after a message on err.
std::optional<std::string> Transform(const Request& request, const std::string& text, std::ostream& err) {
    // Deciphered text is returned as it comes; only enciphering checks for JSON.
    if (request.mode == "decipher") {
        std::string error;
        auto plain = StringCipher::Decipher(text, request.passphrase, &error);
        if (!plain) err << "solitaire-tool config: " << request.in << " cannot be deciphered: " << error << '\n';
        return plain;
    }
    Json parsed;
    // Preset for text that parses but is, say, an array, where there is no parse error to report.
    std::string error = "not a JSON object";
    if (!ParseJson(text, parsed, &error) || !parsed.is_object()) {
        err << "solitaire-tool config: " << request.in << " is not a configuration: " << error << '\n';
        return std::nullopt;
    }
    // The text is enciphered as read, not re-serialised from parsed, so its layout is kept.
    return StringCipher::Encipher(text, request.passphrase) + "\n";
}
}  // namespace

int ConfigCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const Request request = Parse(args, err);
    if (request.mode.empty()) return 2;
    auto text = ReadTextFile(request.in);
    if (!text) {
        err << "solitaire-tool config: cannot read " << request.in << '\n';
        return 1;
    }
    auto result = Transform(request, *text, err);
    if (!result) return 1;
    // Standard output gets the result alone, as messages go to err.
    if (request.out == "-") {
        out << *result;
        return 0;
    }
    if (!WriteTextFileAtomically(request.out, *result)) {
        err << "solitaire-tool config: cannot write " << request.out << '\n';
        return 1;
    }
    return 0;
}
