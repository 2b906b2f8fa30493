#include "server/SubmissionReader.h"

#include <algorithm>

#include "model/DisplayName.h"
#include "server/JsonScanner.h"

// The body is read in one pass with JsonScanner, straight into the
// submission; a field's later copy replaces an earlier one, keys the reader
// does not know are skipped. Faults are kept per field and told in a fixed
// order once the whole text is known to be JSON.

namespace {
const char* const NotJson = "the body is not JSON";

bool ReadInt(JsonScanner& in, int min, int max, int& out) {
    std::int64_t value = 0;
    if (!in.Integer(value) || value < min || value > max) return false;
    out = static_cast<int>(value);
    return true;
}

// {"ID", "status", "LocationCode", "index"}, each within its bounds.
bool ReadCard(JsonScanner& in, CardData& card, std::string& key) {
    if (!in.EnterObject()) return false;
    bool id = false, status = false, location = false, index = false;
    int statusValue = 0;
    while (in.NextKey(key)) {
        if (key == "ID") id = ReadInt(in, 0, 51, card.ID);
        else if (key == "status") status = ReadInt(in, 0, 5, statusValue);
        else if (key == "LocationCode") location = ReadInt(in, 0, 12, card.LocationCode);
        else if (key == "index") index = ReadInt(in, 0, 51, card.index);
        else in.Skip();
    }
    card.status = static_cast<cardStatus>(statusValue);
    return id && status && location && index;
}

bool ReadMove(JsonScanner& in, MoveData& move, std::string& key) {
    if (!in.EnterObject()) return false;
    bool from = false, to = false;
    while (in.NextKey(key)) {
        if (key == "from") from = ReadCard(in, move.from, key);
        else if (key == "to") to = ReadCard(in, move.to, key);
        else in.Skip();
    }
    return from && to;
}

// Player ids are what the game makes: letters, digits, "-" and "_".
bool IsPlayerId(const std::string& id) {
    return !id.empty() && id.size() <= SubmissionReader::MaxPlayerLength &&
           std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
           });
}

// The name as the board shows it; empty when none can be shown.
bool ReadName(JsonScanner& in, std::string& name) {
    if (!in.String(name) || name.size() > SubmissionReader::MaxNameBytes) return false;
    name = DisplayName::Clean(name);
    return !name.empty();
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

// The line's fault, or empty. Past a fault the rest is only scanned.
std::string ReadLine(JsonScanner& in, std::vector<MoveData>& line, std::string& key) {
    line.clear();
    if (!in.EnterArray()) return "\"line\" must be an array of moves";
    std::string fault;
    for (size_t k = 0; in.NextItem(); ++k) {
        if (!fault.empty()) {
            in.Skip();
        } else if (k == SubmissionReader::MaxLineMoves) {
            fault = "\"line\" has more than " + std::to_string(SubmissionReader::MaxLineMoves) + " moves";
            in.Skip();
        } else if (MoveData move; ReadMove(in, move, key)) {
            line.push_back(move);
        } else {
            fault = "move " + std::to_string(k + 1) + " is not a move record";
        }
    }
    return fault;
}

// What each field came to: the required ones read well or not, the line and
// the claims as the reason they were refused (empty: good).
struct Fields {
    bool player = false, name = false, mode = false, seconds = false;
    std::string line = "\"line\" must be an array of moves";
    std::string score, moves;  // claims are optional: empty unless sent wrong
};

std::string ReadClaim(JsonScanner& in, const char* key, std::optional<int>& claim) {
    int value = 0;
    if (!ReadInt(in, 0, 1 << 30, value)) return std::string("\"") + key + "\" must be a whole number";
    claim = value;
    return {};
}

void ReadField(JsonScanner& in, const std::string& field, WinSubmission& submission, Fields& faults,
               std::string& key) {
    if (field == "player") faults.player = in.String(submission.player) && IsPlayerId(submission.player);
    else if (field == "name") faults.name = ReadName(in, submission.name);
    else if (field == "mode") faults.mode = ReadInt(in, 0, 3, submission.mode);
    else if (field == "seconds") faults.seconds = ReadInt(in, 0, 1 << 30, submission.seconds);
    else if (field == "line") faults.line = ReadLine(in, submission.line, key);
    else if (field == "score") faults.score = ReadClaim(in, "score", submission.score);
    else if (field == "moves") faults.moves = ReadClaim(in, "moves", submission.moves);
    else in.Skip();
}

std::string FirstFault(const Fields& faults) {
    if (!faults.player) return "\"player\" must be 1 to 64 letters, digits, \"-\" or \"_\"";
    if (!faults.name)
        return "\"name\" must be text of at most " + std::to_string(SubmissionReader::MaxNameBytes) +
               " bytes with a letter, digit or sign the board can show";
    if (!faults.mode) return "\"mode\" must be a game mode number (0 to 3)";
    if (!faults.seconds) return "\"seconds\" must be a whole number";
    for (const std::string* fault : {&faults.line, &faults.score, &faults.moves})
        if (!fault->empty()) return *fault;
    return {};
}
}  // namespace

std::string SubmissionReader::Read(const std::string& text, WinSubmission& submission) {
    JsonScanner in(text);
    if (in.Peek() != JsonScanner::Kind::Object) {
        in.Skip();
        return in.Finish() ? "the body must be a JSON object" : NotJson;
    }
    Fields faults;
    std::string field, key;
    in.EnterObject();
    while (in.NextKey(field)) ReadField(in, field, submission, faults, key);
    if (!in.Finish()) return NotJson;
    if (std::string fault = FirstFault(faults); !fault.empty()) return fault;
    submission.lineText = LineText(submission.line);
    return {};
}
