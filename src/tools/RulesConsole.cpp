/*
 * Turns JSON request lines into rule calls and answers each with one JSON line. Run reads the
 * stream and hands each line that is not blank to Answer, which parses it, looks up its op in a
 * fixed table and calls the handler found there. Handlers read their fields through small checking
 * readers that throw on a fault, and Answer is the one place where those exceptions become error
 * answers. A request brings its own desk, so no desk is kept here from one line to the next.
 */
#include "tools/RulesConsole.h"

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>

#include "base/JsonRecord.h"
#include "model/DeskValidity.h"
#include "model/GamePlayTool.h"
#include "model/HintSearch.h"

// Index: 1. reading request fields  2. the operations  3. the line loop

namespace {
// A request fault, answered as {"error": what}.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// --- 1. Reading request fields ------------------------------------------------------

const Json& Field(const Json& request, const char* key) {
    // A key with the value null counts as present and is left to the caller's type test. The
    // returned reference points into request, so it must not outlive it.
    auto it = request.find(key);
    if (it == request.end()) throw RequestError(std::string("missing field \"") + key + "\"");
    return *it;
}

bool Flag(const Json& request, const char* key) {
    const Json& value = Field(request, key);
    // Strict on type: the number 1 or the text "true" is refused, not converted.
    if (!value.is_boolean()) throw RequestError(std::string("field \"") + key + "\" must be true or false");
    return value.get<bool>();
}

DeskData Desk(const Json& request) {
    const Json& value = Field(request, "desk");
    if (!value.is_object()) throw RequestError("field \"desk\" must be a desk object");
    DeskData desk;
    FromJson(value, desk);
    // The same check a saved game gets, then each card's place taken from
    // where it lies: the move search does arithmetic on those indices.
    std::string fault = CardsFault(desk);
    if (!fault.empty()) throw RequestError("field \"desk\" is not a desk: " + fault);
    RenumberDesk(desk);
    return desk;
}

CardData Card(const Json& request, const char* key) {
    const Json& value = Field(request, key);
    // Only the JSON type is tested here, since a destination may name a place without a card;
    // PlacedCard adds the position test.
    if (!value.is_object()) throw RequestError(std::string("field \"") + key + "\" must be a card object");
    CardData card;
    FromJson(value, card);
    return card;
}

// A card given as a source must name a position the desk holds.
CardData PlacedCard(const Json& request, const char* key, const DeskData& desk) {
    CardData card = Card(request, key);
    // The desk must already be renumbered, as Desk returns it, so that index is compared with
    // where the cards really lie. What is returned is the card as the request gave it, not the
    // desk's copy.
    if (!desk.CardAt(card.LocationCode, card.index))
        throw RequestError(std::string("\"") + key + "\" names no card of the desk (LocationCode " +
                           std::to_string(card.LocationCode) + ", index " + std::to_string(card.index) + ")");
    return card;
}

Json Moves(const std::vector<MoveData>& moves) { return Json{{"moves", ToJson(moves)}}; }

// One answer line. The parser quotes the bytes where it stopped, which may be
// a cut or invalid UTF-8 sequence; those are replaced by U+FFFD so that every
// answer is valid JSON text and writing it never throws.
std::string Line(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string ErrorLine(const std::string& what) { return Line(Json{{"error", what}}); }

// --- 2. The operations ------------------------------------------------------------

// Win tests in the console see the game only through the request's flags.
struct RequestGame : RulesContext {
    bool vegas = false;
    bool drawOne = true;
    bool IsVegas() const override { return vegas; }
    bool IsDrawOne() const override { return drawOne; }
    void SetWin() override {}
};

using Operation = std::function<Json(const Json&)>;

// Built on the first call and shared after that. Each handler takes the whole request, returns the
// answer object and reports a fault by throwing, so a new operation needs just one more entry.
const std::map<std::string, Operation>& Operations() {
    static const std::map<std::string, Operation> ops = {
        {"MakeDeskData",
         [](const Json& r) {
             std::vector<int> code;
             const Json& value = Field(r, "code");
             if (value.is_array()) FromJson(value, code);
             // The size comparison refuses an array from which a different count of numbers was
             // read than it has elements. The desk is built only from a code that passed this and
             // the permutation test.
             if (!value.is_array() || code.size() != value.size() || !GamePlayTool::IsValidDeskCode(code))
                 throw RequestError("field \"code\" must be a permutation of the 52 cards 0..51");
             return Json{{"desk", ToJson(GamePlayTool::MakeDeskData(code))}};
         }},
        {"findMove",
         [](const Json& r) {
             DeskData desk = Desk(r);
             return Moves(GamePlayTool::findMove(Card(r, "card"), desk));
         }},
        {"findMoveClick",
         [](const Json& r) {
             DeskData desk = Desk(r);
             return Moves(GamePlayTool::findMoveClick(Card(r, "card"), desk));
         }},
        {"findAllMove", [](const Json& r) { return Moves(GamePlayTool::findAllMove(Desk(r))); }},
        {"IsWin",
         [](const Json& r) {
             RequestGame game;
             game.vegas = Flag(r, "vegas");
             GamePlayTool tool;
             // The tool keeps a pointer to game, so game is declared first and outlives it.
             tool.context = &game;
             return Json{{"result", tool.IsWin(Desk(r), Flag(r, "draw1"))}};
         }},
        {"CheckisDone", [](const Json& r) { return Json{{"result", GamePlayTool::CheckisDone(Desk(r))}}; }},
        {"Move",
         [](const Json& r) {
             GamePlayTool tool;
             tool.runtimeDeskdata = Desk(r);
             CardData from = PlacedCard(r, "from", tool.runtimeDeskdata);
             CardData to = Card(r, "to");
             if (!Location::IsPile(to.LocationCode) && !Location::IsFoundation(to.LocationCode))
                 throw RequestError("\"to\" must name a pile (0..6) or a foundation (7..10)");
             tool.Move(from, to);
             return Json{{"desk", ToJson(tool.runtimeDeskdata)}};
         }},
        {"Roll",
         [](const Json& r) {
             RequestGame game;
             game.drawOne = Flag(r, "draw1");
             GamePlayTool tool;
             tool.context = &game;
             tool.runtimeDeskdata = Desk(r);
             tool.Roll();
             return Json{{"desk", ToJson(tool.runtimeDeskdata)}};
         }},
        {"GetHint",
         [](const Json& r) {
             bool drawOne = Flag(r, "draw1");
             return Moves(HintSearch::GetHint(Desk(r), drawOne));
         }},
    };
    return ops;
}
}  // namespace

// --- 3. The line loop ---------------------------------------------------------------

std::string RulesConsole::Answer(const std::string& line, bool& failed) {
    // Set first so that each early return and each throw counts as a failure; it is cleared only
    // once the operation has returned.
    failed = true;
    Json request;
    std::string parseError;
    if (!ParseJson(line, request, &parseError)) return ErrorLine("not JSON: " + parseError);
    try {
        if (!request.is_object()) throw RequestError("a request must be a JSON object");
        const Json& op = Field(request, "op");
        if (!op.is_string()) throw RequestError("field \"op\" must be a text");
        auto it = Operations().find(op.get<std::string>());
        if (it == Operations().end()) throw RequestError("unknown op \"" + op.get<std::string>() + "\"");
        Json answer = it->second(request);
        failed = false;
        return Line(answer);
    } catch (const RequestError& e) {
        return ErrorLine(e.what());
    } catch (const std::exception& e) {
        // RequestError derives from std::exception too, so its handler has to come first, or its
        // messages would gain this prefix.
        return ErrorLine(std::string("bad request: ") + e.what());
    }
}

int RulesConsole::Run(std::istream& in, std::ostream& out) {
    bool anyFailed = false;
    for (std::string line; std::getline(in, line);) {
        // Blank lines, also those holding just a carriage return, get no answer and do not affect
        // the exit status.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        bool failed = false;
        // Flushed per answer, because a program that waits for the reply before it sends its next
        // request would otherwise hang on buffered output.
        out << Answer(line, failed) << '\n' << std::flush;
        anyFailed = anyFailed || failed;
    }
    return anyFailed ? 1 : 0;
}
