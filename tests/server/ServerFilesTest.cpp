// What solitaire-server does whatever its database: bundle files confined
// to their folder with revalidation and ranges, request limits that answer
// clearly, and its command line.

#include <csignal>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RunningServer.h"

namespace fs = std::filesystem;

namespace {
class ServerFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests of one process
        // share the path, so it is emptied before each.
        folder_ = fs::temp_directory_path() / ("solitaire-server-files-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bundles" / "Android");
        // Each temporary stream closes at the end of its statement, so the bytes are in the file
        // before a server starts.
        std::ofstream(folder_ / "bundles" / "Android" / "Android") << "manifest bytes";
        std::ofstream(folder_ / "bundles" / "Android" / "themes.z") << "0123456789";
        std::ofstream(folder_ / "secret.txt") << "outside";
        // The link's own path lies inside the bundle folder and only its target lies outside, so a
        // check of the path's text alone would let it through.
        fs::create_symlink(folder_ / "secret.txt", folder_ / "bundles" / "Android" / "link");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<RunningServer> Start(std::vector<std::string> extra) {
        std::vector<std::string> args = {"--data", (folder_ / "db").string(), "--catalogues", SOLITAIRE_DATA_DIR,
                                         "--bundles", (folder_ / "bundles").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto server = std::make_unique<RunningServer>(args, (folder_ / "server.log").string());
        EXPECT_TRUE(server->Started());
        return server;
    }

    fs::path folder_;
};

TEST_F(ServerFilesTest, BundlesAreServedWithTagsRangesAndOnlyFromTheirFolder) {
    auto server = Start({"--rate", "0"});
    auto& client = server->Client();
    auto manifest = client.Get("/bundles/Android/Android?rnd=4711");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->status, 200);
    EXPECT_EQ(manifest->body, "manifest bytes");
    const std::string tag = manifest->get_header_value("ETag");
    EXPECT_FALSE(tag.empty());
    EXPECT_FALSE(manifest->get_header_value("Last-Modified").empty());

    // The query differs from the first request's, yet the tag must still match: the query plays no
    // part in which file is meant.
    auto unchanged = client.Get("/bundles/Android/Android?rnd=5", {{"If-None-Match", tag}});
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->status, 304);
    EXPECT_EQ(unchanged->body, "");

    // Both ends of a byte range count, so 2-4 of "0123456789" is the three bytes "234".
    auto part = client.Get("/bundles/Android/themes.z?h=00ff", {{"Range", "bytes=2-4"}});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->status, 206);
    EXPECT_EQ(part->body, "234");

    // The paths climb out with "..", plainly and percent-encoded, follow the link, name a missing
    // file, put an absolute path after the prefix and name a folder. All get the same 404, so the
    // status does not tell what exists. "outside" is the content of secret.txt and must not appear
    // in any body.
    for (const char* outside : {"/bundles/../secret.txt", "/bundles/%2e%2e/secret.txt", "/bundles/Android/link",
                                "/bundles/Android/missing", "/bundles//etc/passwd", "/bundles/Android"}) {
        auto refused = client.Get(outside);
        ASSERT_TRUE(refused) << outside;
        EXPECT_EQ(refused->status, 404) << outside;
        EXPECT_EQ(refused->body.find("outside"), std::string::npos) << outside;
    }
}

TEST_F(ServerFilesTest, LimitsAnswerWithAClearRefusal) {
    auto server = Start({"--rate", "1", "--burst", "3"});
    auto& client = server->Client();
    // 2 << 20 is 2,097,152 bytes.
    const std::string huge(2 << 20, ' ');
    auto tooLarge = client.Post("/events", huge, "application/json");
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(tooLarge->status, 413);
    EXPECT_NE(tooLarge->body.find("too large"), std::string::npos);

    int refused = 0;
    for (int k = 0; k < 6; ++k) {
        auto answer = client.Get("/config");
        ASSERT_TRUE(answer);
        if (answer->status == 429) {
            ++refused;
            EXPECT_EQ(answer->get_header_value("Retry-After"), "1");
        }
    }
    // With a burst of 3, about three of six quick requests are refused. Asking for two leaves room
    // for one request earned back at 1 per second while the loop runs.
    EXPECT_GE(refused, 2);
}

TEST_F(ServerFilesTest, CommandLineExplainsItself) {
    struct Case {
        std::vector<std::string> args;
        // 0 for help, 2 for options that are wrong in themselves, 1 for good options whose files
        // cannot be used.
        int status;
        std::string output;  // the start of standard output
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: solitaire-server"},
        {{"--port", "http"}, 2, ""},
        {{"--data", (folder_ / "db").string(), "--postgres", "dbname=x"}, 2, ""},
        {{"--data", (folder_ / "db").string(), "--connections", "0"}, 2, ""},
        {{"--data", (folder_ / "db").string(), "--catalogues", (folder_ / "none").string()}, 1, ""},
        {{"--data", (folder_ / "db").string(), "--config", (folder_ / "secret.txt").string()}, 1, ""},
    };
    for (const Case& c : cases) {
        // The case's options come after "--port 0", so the case with "--port http" gives the
        // option twice and the later value must still be refused.
        std::vector<std::string> argv = {SOLITAIRE_SERVER_PROGRAM, "--port", "0"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // All cases name the same error file, and the check at the end looks there for messages of
        // several runs, so the log has to be appended to, not started afresh.
        ChildProcess process(argv, (folder_ / "stderr.txt").string());
        // A process that ends without printing gives no line; value_or below turns that into an
        // empty text.
        const auto line = process.ReadLine(std::chrono::seconds(10));
        EXPECT_EQ(process.Wait(std::chrono::seconds(10)), c.status) << c.args.back();
        if (!c.output.empty()) {
            EXPECT_EQ(line.value_or("").rfind(c.output, 0), 0u);
        }
    }
    // Read only after every process has ended, so all messages are in the file.
    std::ifstream errors(folder_ / "stderr.txt");
    const std::string text((std::istreambuf_iterator<char>(errors)), {});
    for (const char* message : {"--port", "--connections", "exactly one of --data", "none/draw1.catalogue", "not a JSON object"})
        EXPECT_NE(text.find(message), std::string::npos) << message << " in " << text;
}
}  // namespace
