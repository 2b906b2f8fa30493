/*
 * Runs the configuration command with argument lists as a shell would pass them, and checks its
 * status, its messages and the files it leaves. String streams stand in for the console, and each
 * test has its own folder. The first test takes a configuration through enciphering and back; the
 * second goes through requests that have to fail.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/TempFolder.h"
#include "engine/core/TextFile.h"
#include "services/StringCipher.h"
#include "tools/ConfigCommand.h"

namespace {
struct ConfigCommandTest : ::testing::Test {
    TempFolder folder;
    // Both streams keep their text from one Run to the next, so a test that needs a single call's
    // output has to clear them.
    std::ostringstream out, err;

    std::string File(const std::string& name) const { return folder.Path() + "/" + name; }
    int Run(const std::vector<std::string>& args) { return ConfigCommand::Run(args, out, err); }
};

TEST_F(ConfigCommandTest, AnEncipheredConfigurationDeciphersBackWithTheBuildsOrAGivenPassphrase) {
    const std::string plain = R"({"Rating_Android_Id":"https://store.example/s"})";
    WriteTextFileAtomically(File("plain.json"), plain);
    ASSERT_EQ(Run({"encipher", File("plain.json"), File("service.cfg")}), 0) << err.str();
    auto shipped = ReadTextFile(File("service.cfg"));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->find("store.example"), std::string::npos);
    EXPECT_EQ(StringCipher::Decipher(*shipped, StringCipher::BuildPassphrase()), plain);
    // A dash as the target sends the text to the output stream. The exact match below also shows
    // that the earlier encipher run printed nothing there.
    ASSERT_EQ(Run({"decipher", File("service.cfg"), "-"}), 0) << err.str();
    EXPECT_EQ(out.str(), plain);

    WriteTextFileAtomically(File("phrase"), "another phrase\n");
    ASSERT_EQ(Run({"encipher", File("plain.json"), File("other.cfg"), "--passphrase-file", File("phrase")}), 0);
    // Without the option the build's own passphrase is tried, which does not fit this file.
    EXPECT_EQ(Run({"decipher", File("other.cfg"), File("back.json")}), 1);
    EXPECT_NE(err.str().find("the passphrase does not open it"), std::string::npos) << err.str();
    EXPECT_EQ(Run({"decipher", File("other.cfg"), File("back.json"), "--passphrase-file", File("phrase")}), 0);
    EXPECT_EQ(ReadTextFile(File("back.json")), plain);
}

TEST_F(ConfigCommandTest, BadRequestsSayWhatIsWrongAndWriteNothing) {
    WriteTextFileAtomically(File("broken.json"), "{\"Rating_Android_Id\":");
    WriteTextFileAtomically(File("empty-phrase"), "\n");
    // Status 2 marks a request that is wrong in itself, 1 a file that cannot be used. The last row
    // has both troubles and expects 2, so the passphrase is checked before the configuration. A
    // lone newline counts as no passphrase.
    struct Case { std::vector<std::string> args; int status; const char* message; } cases[] = {
        {{"encipher", File("broken.json")}, 2, "usage"},
        {{"shuffle", File("broken.json"), File("out")}, 2, "neither encipher nor decipher"},
        {{"encipher", File("missing.json"), File("out")}, 1, "cannot read"},
        {{"encipher", File("broken.json"), File("out")}, 1, "is not a configuration"},
        {{"decipher", File("broken.json"), File("out")}, 1, "cannot be deciphered"},
        {{"encipher", File("broken.json"), File("out"), "--passphrase-file", File("empty-phrase")}, 2, "no passphrase"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.args), c.status) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // The rows share one target name, so a file written by an earlier row would be noticed
        // too.
        EXPECT_FALSE(ReadTextFile(File("out"))) << c.message;
    }
}
}  // namespace
