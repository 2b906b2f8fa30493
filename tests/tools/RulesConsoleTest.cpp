/*
 * Sends JSON request lines to the rules console and checks the JSON answers. Each request carries
 * its whole desk, so a desk from one answer can be put into the next request and no state is kept
 * between them. The tests go through the operations on small desks, then through malformed
 * requests, invalid bytes and forged card values, which must give an error answer while later
 * lines are still answered. The exit code of Run is 1 after an error and 0 otherwise.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

#include "base/JsonRecord.h"
#include "model/DeskFixture.h"
#include "tools/RulesConsole.h"

namespace {
// Uses a new console for each request and ignores the failed flag; callers look at the answer
// itself. The answer must parse as JSON even when it reports an error.
Json Ask(const std::string& line) {
    bool failed = false;
    Json answer;
    EXPECT_TRUE(ParseJson(RulesConsole().Answer(line, failed), answer));
    return answer;
}

std::string DeskText(const DeskData& desk) { return ToJsonLine(desk); }
}  // namespace

TEST(RulesConsole, DealsAndPlaysThroughEveryOperation) {
    std::vector<int> code(52);
    // Piles are filled one after the other: pile 0 gets card 0, pile 1 gets 1 and 2, pile 2 gets
    // 3, 4 and 5. The tops of the first three are therefore 0, 2 and 5.
    std::iota(code.begin(), code.end(), 0);
    Json dealt = Ask(R"({"op":"MakeDeskData","code":)" + Json(code).dump() + "}");
    ASSERT_TRUE(dealt.contains("desk"));
    std::string desk = dealt["desk"].dump();

    // The identity deal: the aces on piles 0 and 1 are listed first, to foundation 0.
    Json moves = Ask(R"({"op":"findAllMove","desk":)" + desk + "}");
    ASSERT_GE(moves["moves"].size(), 2u);
    EXPECT_EQ(moves["moves"][0]["from"]["ID"], 0);
    EXPECT_EQ(moves["moves"][0]["to"]["LocationCode"], 7);
    EXPECT_EQ(moves["moves"][1]["from"]["ID"], 2);

    // The from and to cards of a listed move are sent back unchanged, so the output of findAllMove
    // must be valid input for Move.
    Json after = Ask(R"({"op":"Move","desk":)" + desk + R"(,"from":)" + moves["moves"][0]["from"].dump() +
                     R"(,"to":)" + moves["moves"][0]["to"].dump() + "}");
    EXPECT_EQ(after["desk"]["Foundations"][0]["_list"][0]["ID"], 0);
    EXPECT_TRUE(after["desk"]["Piles"][0]["_list"].empty());

    // This is still the desk as dealt, since Move answered with a new desk. With draw1 false a
    // roll turns three cards.
    Json rolled = Ask(R"({"op":"Roll","desk":)" + desk + R"(,"draw1":false})");
    EXPECT_EQ(rolled["desk"]["Waste"].size(), 3u);

    // Card 0 could start a foundation, and a click must settle on one move. Card 5, a two on top
    // of pile 2, has nowhere to go, and that is an empty list, not an error.
    Json card = Ask(R"({"op":"findMoveClick","desk":)" + desk + R"(,"card":{"ID":0,"status":0,"LocationCode":0,"index":0}})");
    EXPECT_EQ(card["moves"].size(), 1u);
    EXPECT_EQ(Ask(R"({"op":"findMove","desk":)" + desk + R"(,"card":{"ID":5,"status":0,"LocationCode":2,"index":2}})"),
              Json::parse(R"({"moves":[]})"));

    EXPECT_EQ(Ask(R"({"op":"CheckisDone","desk":)" + desk + "}")["result"], false);
    // All pile cards are face up and two cards are left in the stock. The same desk counts as won
    // with vegas off and not with vegas on.
    std::string open = DeskText(DeskFrom({"48 45"}, "", {}, "20 21"));
    EXPECT_EQ(Ask(R"({"op":"IsWin","desk":)" + open + R"(,"draw1":true,"vegas":false})")["result"], true);
    EXPECT_EQ(Ask(R"({"op":"IsWin","desk":)" + open + R"(,"draw1":true,"vegas":true})")["result"], false);

    // Hints: the table's moves; turn the stock (empty list); nothing useful (the stock marker).
    EXPECT_EQ(Ask(R"({"op":"GetHint","desk":)" + desk + R"(,"draw1":true})")["moves"], moves["moves"]);
    // The ace, card 0, is in the stock, so turning can help and the hint is an empty list. The
    // next desk has the same pile but no stock, so the hint is the marker with location code 12.
    std::string stuck = DeskText(DeskFrom({"#16 45"}, "", {}, "28 0"));
    EXPECT_EQ(Ask(R"({"op":"GetHint","desk":)" + stuck + R"(,"draw1":true})")["moves"], Json::array());
    std::string none = DeskText(DeskFrom({"#16 45"}));
    Json marker = Ask(R"({"op":"GetHint","desk":)" + none + R"(,"draw1":false})")["moves"];
    ASSERT_EQ(marker.size(), 1u);
    EXPECT_EQ(marker[0]["to"]["LocationCode"], 12);
}

TEST(RulesConsole, BadLinesGetAnErrorAnswer) {
    std::string desk = DeskText(DeskFrom({"4"}));
    // The keys are right but the lists are empty, so the desk lacks its piles and foundations.
    const char* wrongShape = R"({"op":"findAllMove","desk":{"Piles":[],"Waste":[],"Foundations":[],"Stock":[]}})";
    // The cases go from text that is no request, over missing or mistyped fields, to moves with
    // impossible places. In the last three the desk has one card on pile 0, so index 3 is past its
    // end, 99 is no location, and 12 is the stock, which cannot take a card.
    std::string lines[] = {
        "not json",
        "[1,2]",
        R"({"desk":{}})",
        R"({"op":"Shuffle"})",
        R"({"op":7})",
        R"({"op":"findAllMove"})",
        R"({"op":"findAllMove","desk":5})",
        wrongShape,
        R"({"op":"MakeDeskData","code":[1,2,3]})",
        R"({"op":"MakeDeskData","code":"abc"})",
        R"({"op":"findMove","desk":)" + desk + "}",
        R"({"op":"IsWin","desk":)" + desk + R"(,"draw1":true})",
        R"({"op":"GetHint","desk":)" + desk + "}",
        R"({"op":"Roll","desk":)" + desk + R"(,"draw1":"yes"})",
        R"({"op":"Move","desk":)" + desk + R"(,"from":{"LocationCode":0,"index":3},"to":{"LocationCode":1}})",
        R"({"op":"Move","desk":)" + desk + R"(,"from":{"LocationCode":99,"index":0},"to":{"LocationCode":1}})",
        R"({"op":"Move","desk":)" + desk + R"(,"from":{"LocationCode":0,"index":0},"to":{"LocationCode":12}})",
    };
    for (const auto& line : lines) {
        // Set to false anew for each line, so that a true value can only come from this request.
        bool failed = false;
        Json answer = Json::parse(RulesConsole().Answer(line, failed));
        EXPECT_TRUE(failed) << line;
        ASSERT_TRUE(answer.contains("error")) << line;
        EXPECT_FALSE(answer["error"].get<std::string>().empty());
    }
}

TEST(RulesConsole, AnswersEveryLineAndExitsOneAfterAnyError) {
    std::string good = R"({"op":"CheckisDone","desk":)" + DeskText(DeskFrom({})) + "}";
    // Four lines go in and three answers come out, because the blank line is skipped.
    std::istringstream mixed(good + "\n\n{oops\n" + good + "\n");
    std::ostringstream out;
    EXPECT_EQ(RulesConsole().Run(mixed, out), 1);
    std::istringstream answers(out.str());
    std::vector<std::string> lines;
    for (std::string l; std::getline(answers, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    // A desk without cards is valid input but does not count as done.
    EXPECT_EQ(lines[0], R"({"result":false})");
    EXPECT_NE(lines[1].find("error"), std::string::npos);
    EXPECT_EQ(lines[2], R"({"result":false})");

    std::istringstream clean(good + "\n");
    std::ostringstream out2;
    EXPECT_EQ(RulesConsole().Run(clean, out2), 0);
}

// The parser quotes the bytes where it stopped; an invalid or cut UTF-8
// sequence there must still give a JSON answer, and the lines after it too.
TEST(RulesConsole, LinesThatAreNotUtf8OrCutInASequenceGetAValidErrorAnswer) {
    // In order: a byte that UTF-8 does not allow, a complete two-byte sequence outside a string, a
    // three-byte sequence cut after two bytes, the bad byte inside a string, and a complete
    // four-byte sequence after a bracket.
    const std::string lines[] = {"\xff", "\xc3\xa9", "{\"op\":\xe2\x82", "{\"op\":\"\xff\"}", "[\xf0\x9f\x82\xa1"};
    const std::string good = R"({"op":"CheckisDone","desk":)" + DeskText(DeskFrom({})) + "}";
    for (const std::string& line : lines) {
        std::istringstream in(line + "\n" + good + "\n");
        std::ostringstream out;
        EXPECT_EQ(RulesConsole().Run(in, out), 1);
        std::istringstream answers(out.str());
        std::string error, next;
        // Both reads must succeed: the second shows that the valid line after the bad one was
        // answered too.
        ASSERT_TRUE(std::getline(answers, error) && std::getline(answers, next)) << out.str();
        Json answer;
        ASSERT_TRUE(ParseJson(error, answer)) << error;  // strict: rejects invalid UTF-8
        EXPECT_TRUE(answer.contains("error"));
        EXPECT_EQ(next, R"({"result":false})");
    }
}

// A desk's cards are checked for their values, and their places come from
// where they lie: a king on pile 0 that claims index 2147483647 gets a queen
// moved to index 1 (not a wrapped index); impossible cards are refused.
TEST(RulesConsole, DeskCardsAreCheckedForTheirValues) {
    Json desk = ToJson(DeskFrom({"48", "47"}));
    // Both values are false on purpose: the king is the first card of pile 0. If the index were
    // believed, adding 1 to the largest int would overflow.
    desk["Piles"][0]["_list"][0]["index"] = 2147483647;
    desk["Piles"][0]["_list"][0]["LocationCode"] = -5;
    Json moves = Ask(R"({"op":"findAllMove","desk":)" + desk.dump() + "}")["moves"];
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0]["from"]["ID"], 47);
    EXPECT_EQ(moves[0]["to"]["LocationCode"], 0);
    EXPECT_EQ(moves[0]["to"]["index"], 1);

    struct Case {
        const char* field;
        int value;
        const char* error;
    };
    // Each case changes one field of the king on pile 0. ID 47 is a real card, but pile 1 already
    // holds it, so it is refused as a duplicate.
    const Case cases[] = {{"ID", 52, "card ID 52 is not a card"},
                          {"ID", -1, "card ID -1 is not a card"},
                          {"ID", 47, "card 47 lies twice"},
                          {"status", 6, "unknown status"}};
    for (const Case& c : cases) {
        Json bad = ToJson(DeskFrom({"48", "47"}));
        bad["Piles"][0]["_list"][0][c.field] = c.value;
        Json answer = Ask(R"({"op":"findAllMove","desk":)" + bad.dump() + "}");
        ASSERT_TRUE(answer.contains("error")) << c.error;
        // Only a part of the message is compared, so the console may add text around it.
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
    }
}
