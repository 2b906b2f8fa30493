// The desktop chooser runs a program named zenity found on the PATH; here a
// small stand-in script that records its arguments and prints chosen paths
// (or fails, as a cancelled dialog does).

#include "services/ZenityFileChooser.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/TempFolder.h"

namespace {
class ZenityFileChooserTest : public ::testing::Test {
protected:
    TempFolder bin;
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

    ~ZenityFileChooserTest() override { ::setenv("PATH", oldPath.c_str(), 1); }

    // May be called again within a test: the script is overwritten, and PATH is built from oldPath
    // each time, so it does not grow.
    void StandIn(const std::string& body) {
        const std::string path = bin.Path() + "/zenity";
        std::ofstream(path) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        ::setenv("PATH", (bin.Path() + ":" + oldPath).c_str(), 1);
    }

    // Polls 500 times, 10 ms apart, so a missing answer ends the test after about five seconds
    // instead of hanging it. No value means no answer yet; an empty list is a real answer.
    static std::optional<std::vector<std::string>> Await(ZenityFileChooser& chooser) {
        for (int i = 0; i < 500; ++i) {
            if (auto answer = chooser.TakeAnswer()) return answer;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return std::nullopt;
    }
};
}  // namespace

TEST_F(ZenityFileChooserTest, AnswersThePathsTheDialogPrintsAndNothingWhenCancelled) {
    StandIn("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"\nprintf '/r/a b.data\\n/r/c.data\\n'\n");
    ZenityFileChooser chooser;
    EXPECT_FALSE(chooser.TakeAnswer());
    ASSERT_TRUE(chooser.Open({"Make data", "/r", true}));
    // One dialog at a time: a second Open is refused while the first still awaits its answer.
    EXPECT_FALSE(chooser.Open({"again", "/r", false}));
    auto answer = Await(chooser);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (std::vector<std::string>{"/r/a b.data", "/r/c.data"}));
    std::ifstream args(bin.Path() + "/args");
    std::vector<std::string> lines;
    for (std::string line; std::getline(args, line);) lines.push_back(line);
    // The separator argument is itself a newline, so the script's one-line-per-argument record
    // shows it as two lines, the last one empty.
    EXPECT_EQ(lines, (std::vector<std::string>{"--file-selection", "--title=Make data", "--filename=/r/", "--multiple",
                                               "--separator=", ""}));

    StandIn("exit 1\n");
    ASSERT_TRUE(chooser.Open({"Read result", "/r", false}));
    answer = Await(chooser);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->empty());
}
