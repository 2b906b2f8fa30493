#include "server/SubmissionReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {
bool ReadInt(const json& object, const char* key, int min, int max, int& out) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return false;
    const auto value = found->get<std::int64_t>();
    if (value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadCard(const json& object, const char* key, CardData& card) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_object()) return false;
    int status = 0;
    if (!ReadInt(*found, "ID", 0, 51, card.ID) || !ReadInt(*found, "status", 0, 5, status) ||
        !ReadInt(*found, "LocationCode", 0, 12, card.LocationCode) || !ReadInt(*found, "index", 0, 51, card.index))
        return false;
    card.status = static_cast<cardStatus>(status);
    return true;
}

// Player ids are what the game makes: letters, digits, "-" and "_".
bool IsPlayerId(const std::string& id) {
    return !id.empty() && id.size() <= SubmissionReader::MaxPlayerLength &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

// The parser has checked the UTF-8; control characters would spoil the rows.
bool IsDisplayName(const std::string& name) {
    return !name.empty() && name.size() <= SubmissionReader::MaxNameLength &&
           std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

std::string LineText(const std::vector<MoveData>& line) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(line.size() * 16);
    for (const MoveData& move : line) {
        for (const CardData* card : {&move.from, &move.to}) {
            for (int value : {card->ID, static_cast<int>(card->status), card->LocationCode, card->index}) {
                text += digits[(value >> 4) & 15];
                text += digits[value & 15];
            }
        }
    }
    return text;
}

std::string ReadLine(const json& body, WinSubmission& submission) {
    auto line = body.find("line");
    if (line == body.end() || !line->is_array()) return "\"line\" must be an array of moves";
    if (line->size() > SubmissionReader::MaxLineMoves)
        return "\"line\" has more than " + std::to_string(SubmissionReader::MaxLineMoves) + " moves";
    submission.line.clear();
    for (size_t k = 0; k < line->size(); ++k) {
        const json& entry = (*line)[k];
        MoveData move;
        if (!entry.is_object() || !ReadCard(entry, "from", move.from) || !ReadCard(entry, "to", move.to))
            return "move " + std::to_string(k + 1) + " is not a move record";
        submission.line.push_back(move);
    }
    submission.lineText = LineText(submission.line);
    return {};
}

std::string ReadClaims(const json& body, WinSubmission& submission) {
    for (auto [key, claim] : {std::pair{"score", &submission.score}, std::pair{"moves", &submission.moves}}) {
        if (!body.contains(key)) continue;
        int value = 0;
        if (!ReadInt(body, key, 0, 1 << 30, value)) return std::string("\"") + key + "\" must be a whole number";
        *claim = value;
    }
    return {};
}
}  // namespace

std::string SubmissionReader::Read(const std::string& text, WinSubmission& submission) {
    const json body = json::parse(text, nullptr, false);
    if (body.is_discarded()) return "the body is not JSON";
    if (!body.is_object()) return "the body must be a JSON object";
    auto player = body.find("player");
    if (player == body.end() || !player->is_string() || !IsPlayerId(player->get<std::string>()))
        return "\"player\" must be 1 to 64 letters, digits, \"-\" or \"_\"";
    submission.player = player->get<std::string>();
    auto name = body.find("name");
    if (name == body.end() || !name->is_string() || !IsDisplayName(name->get<std::string>()))
        return "\"name\" must be 1 to 32 bytes of text";
    submission.name = name->get<std::string>();
    if (!ReadInt(body, "mode", 0, 3, submission.mode)) return "\"mode\" must be a game mode number (0 to 3)";
    if (!ReadInt(body, "seconds", 0, 1 << 30, submission.seconds)) return "\"seconds\" must be a whole number";
    if (std::string fault = ReadLine(body, submission); !fault.empty()) return fault;
    return ReadClaims(body, submission);
}
