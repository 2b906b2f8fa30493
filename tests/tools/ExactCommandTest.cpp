/*
 * Checks the solve command through string streams: inputs go in as text lines, answers come out as
 * JSON lines, and the return value is the exit code. One test mixes deals, a nearly finished desk,
 * a blank line and malformed lines, then checks the order and shape of the answers. The other
 * gives bad options and expects exit 2 with nothing on the output stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/JsonRecord.h"
#include "model/DeskFixture.h"
#include "model/GamePlayTool.h"
#include "tools/ExactCommand.h"

// solitaire-tool solve: one answer line per input, in input order, bad input
// answered with an error line (and exit 1) while the rest is still solved.

namespace {
// 7 and 52 share no factor, so for a non-negative shift i * 7 + shift meets each remainder once
// and the code is a permutation; shift 3 starts 3, 10, 17.
std::string DealCode(int shift) {
    std::vector<int> code(52);
    for (int i = 0; i < 52; ++i) code[static_cast<size_t>(i)] = (i * 7 + shift) % 52;
    return ToJsonLine(code);
}

// All home but the king of suit 3, which lies on a pile.
std::string AlmostDoneDesk() {
    return ToJsonLine(DeskFrom({"51"}, "", {SuitRun(0, 13), SuitRun(1, 13), SuitRun(2, 13), SuitRun(3, 12)}));
}

std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        Json parsed;
        EXPECT_TRUE(ParseJson(line, parsed)) << line;
        lines.push_back(parsed);
    }
    return lines;
}
}  // namespace

TEST(ExactCommand, AnswersEachInputInOrderAndNamesBadLines) {
    std::istringstream in(DealCode(3) + "\n\n[1, 2, 3]\n" + AlmostDoneDesk() + "\nnot json\n{\"Piles\": 4}\n" +
                          DealCode(5) + "\n");
    std::ostringstream out, err;
    EXPECT_EQ(ExactCommand::Solve({"--jobs", "3", "--max-ms", "500"}, in, out, err), 1);
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 6u);
    for (size_t k : {0u, 2u, 5u}) {
        ASSERT_TRUE(lines[k].contains("result")) << lines[k].dump();
        EXPECT_TRUE(lines[k].contains("nodes") && lines[k].contains("ms") && lines[k].contains("peakBytes"));
        // The move list must be there exactly when the deal was won.
        EXPECT_EQ(lines[k].contains("line"), lines[k]["result"] == "won");
    }
    EXPECT_EQ(lines[2]["result"], "won");
    ASSERT_EQ(lines[2]["line"].size(), 1u);
    // Foundations have codes 7 to 10, so 10 is foundation 3, where king 51 belongs.
    EXPECT_EQ(lines[2]["line"][0]["to"]["LocationCode"], 10);
    const std::pair<size_t, const char*> errors[] = {{1, "input line 3: "}, {3, "input line 5: "}, {4, "input line 6: "}};
    for (const auto& [k, prefix] : errors) {
        ASSERT_TRUE(lines[k].contains("error")) << lines[k].dump();
        EXPECT_EQ(lines[k]["error"].get<std::string>().rfind(prefix, 0), 0u) << lines[k].dump();
    }
}

TEST(ExactCommand, BadOptionsStopBeforeAnySolve) {
    const std::vector<std::vector<std::string>> cases = {
        {"--draw", "2"}, {"--max-ms", "0"}, {"--jobs", "many"}, {"--fast"}, {"a", "b"}};
    for (const auto& args : cases) {
        std::istringstream in(DealCode(3) + "\n");
        std::ostringstream out, err;
        EXPECT_EQ(ExactCommand::Solve(args, in, out, err), 2) << args[0];
        EXPECT_EQ(out.str(), "") << args[0];
        EXPECT_NE(err.str().find("solitaire-tool solve: "), std::string::npos) << args[0];
    }
}
