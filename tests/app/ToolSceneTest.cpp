// The deal solver's scene driven headless: by scripts through the same input
// path as a finger, and with a recording file chooser in place of the
// desktop's. Generation is seeded, so the deals and result files repeat.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/ScriptRunner.h"
#include "app/ToolScene.h"
#include "base/JsonRecord.h"
#include "engine/TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessPlatform.h"
#include "model/CatalogueFile.h"
#include "model/DeskData.h"
#include "model/GamePlayTool.h"
#include "services/FileChooser.h"
#include "tools/scene/SolveToolUI.h"
#include "tools/scene/ToolSceneBuilder.h"

namespace {
namespace fs = std::filesystem;

// Each test works in its own temporary folder. docs is built from folder and results from docs,
// and members are initialised in the order they are declared, so these three must stay in this
// order.
class ToolSceneTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string docs = folder.Path() + "/docs";
    std::string results = docs + "/SolitaireTool";

    ToolSceneTest() {
        Paths::SetDataFolder(folder.Path() + "/data");
        Paths::SetDocumentsFolder(docs);
        Paths::SetApplicationDataFolder(folder.Path() + "/appdata");
        Paths::SetResourcesFolder(SOLITAIRE_TEST_RESOURCES);
    }
    // The Paths setters are static, so what the constructor sets reaches beyond this object.
    // Without the reset, later code would still point into a folder that belonged to a finished
    // test.
    ~ToolSceneTest() override { Paths::ResetToDefaults(); }

    struct Run {
        bool ok = false;
        std::vector<Json> dumps;
        std::string errors;
    };

    // Builds a fresh platform and engine for each call and runs the script on them. Register comes
    // before LoadScene, which asks for the scene by its name. Dumps go to one stream and messages
    // to another, so that each line of the first can be parsed as JSON.
    Run Play(const std::string& script) {
        GameOptions options;
        options.headless = true;
        options.tool = true;
        options.seed = 11;
        HeadlessPlatform platform({1080, 2340});
        Engine engine(platform);
        ToolScene::Register(options);
        SceneManager::LoadScene(ToolScene::Name);
        std::ostringstream out, err;
        ScriptRunner runner(engine, platform, out, err);
        runner.SetScene(ToolScene::Script());
        std::istringstream in(script);
        Run run;
        run.ok = runner.Run(in);
        run.errors = err.str();
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
        return run;
    }

    // Takes regular files only, so subfolders such as Log, catalogue and export stay out.
    // Directory order is not defined; sorting makes files[0] a fixed name to compare with the
    // first entry the tool offers.
    std::vector<std::string> ResultFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(results))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Asks for 4 deals, 40 runs and a max step of 400, and ends in a dump, so a script that starts
    // with it has the generation in dumps[0] and its own dumps from index 1.
    static constexpr const char* Generate =
        "ready\ntype tool-deals 4\ntype tool-runs 40\ntype tool-maxstep 400\npress tool-generate\nidle\ndump\n";
};

// A stand-in for the desktop's chooser: records what was asked and answers
// with the paths it was given.
class RecordingChooser : public FileChooser {
public:
    std::vector<FileChoice> asked;
    std::vector<std::string> answer;
    bool Open(const FileChoice& choice) override {
        asked.push_back(choice);
        pending_ = true;
        return true;
    }
    // An empty optional means no answer is waiting; an empty list is an answer with nothing
    // chosen. answer stays empty unless a test fills it, and clearing pending_ keeps one Open from
    // being answered twice.
    std::optional<std::vector<std::string>> TakeAnswer() override {
        if (!pending_) return std::nullopt;
        pending_ = false;
        return answer;
    }

private:
    bool pending_ = false;
};
}  // namespace

TEST_F(ToolSceneTest, GeneratedResultIsReadAndItsLineReplaysToAWonDesk) {
    Run run = Play(std::string(Generate) +
                   "press tool-read\nframes 2\npress tool-file-0\nframes 2\ndump\n"
                   "slide tool-speed 0\npress tool-replay\nwait 0.5\npress tool-pause\nwait 1\ndump\n"
                   "press tool-pause\nidle\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    const Json& generated = run.dumps[0];
    EXPECT_EQ(generated["processText"], "Process : 4");
    const auto files = ResultFiles();
    ASSERT_FALSE(files.empty());
    // Each winnable deal has a result file of its own, so the number of files must equal the
    // number shown. The log lies in a subfolder and is not counted.
    EXPECT_EQ(generated["winableText"], "Winable desk : " + std::to_string(files.size()));
    EXPECT_EQ(generated["status"], "Done: " + results + "/Log/log_0.data");

    const Json& loaded = run.dumps[1];
    EXPECT_EQ(loaded["loaded"].get<std::string>() + ".data", files[0]);
    EXPECT_EQ(loaded["figures"]["TestRun"], 40);
    DeskData dealt;
    FromJson(loaded["desk"], dealt);
    EXPECT_EQ(dealt.Stock.size(), 24u);

    const Json& paused = run.dumps[2];
    EXPECT_TRUE(paused["replay"]["paused"]);
    // The slider at 0 still gives a speed of 0.05, not zero; the tolerance is for floating point.
    EXPECT_NEAR(paused["replay"]["speed"].get<double>(), 0.05, 1e-6);
    const Json& done = run.dumps[3];
    EXPECT_FALSE(done["replay"]["running"]);
    EXPECT_EQ(done["replay"]["played"], done["replay"]["length"]);
    DeskData end;
    FromJson(done["desk"], end);
    EXPECT_TRUE(GamePlayTool::CheckisDone(end));
}

TEST_F(ToolSceneTest, MadeDataAndExportWriteTheCatalogueAndListings) {
    Run run = Play(std::string(Generate) +  // at least two winnable deals with these seeds
                   "press tool-makedata\nframes 2\npress tool-file-0\npress tool-file-1\npress tool-files-use\n"
                   "frames 2\ndump\npress tool-export\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    GamePlayLvDatas catalogue;
    std::string error;
    ASSERT_TRUE(CatalogueFile::ReadFile(results + "/catalogue/draw1.catalogue", catalogue, &error)) << error;
    EXPECT_EQ(catalogue.data.size(), 2u);
    // Twelve months of 31 slots each make 372, whatever the real length of a month.
    EXPECT_EQ(catalogue.DailyIndex.size(), 372u);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[1]["status"], "2 deals, 372 daily indices: " + results + "/catalogue/draw1.catalogue");
    EXPECT_EQ(run.dumps[2]["status"], "Done export");
    EXPECT_TRUE(fs::exists(results + "/export/deskdraw1.data"));
    EXPECT_TRUE(fs::exists(results + "/export/deskdraw3.data"));
}

TEST_F(ToolSceneTest, BadInputsAndBadFilesAreReportedAndChangeNothing) {
    fs::create_directories(results);
    // This is the only file in the folder, so tool-file-0 must be the broken one.
    std::ofstream(results + "/broken.data") << "{not json\n";
    Run run = Play(
        "ready\ntype tool-runs many\npress tool-generate\nidle\ndump\n"
        "press tool-read\nframes 2\npress tool-file-0\nframes 2\ndump\n"
        "press tool-read\nframes 2\npress tool-files-cancel\nframes 2\ndump\n"
        "press tool-replay\ndump\n");
    ASSERT_TRUE(run.ok) << run.errors;
    ASSERT_EQ(run.dumps.size(), 4u);
    EXPECT_EQ(run.dumps[0]["status"], "Deals, runs, max step and the id base must be whole numbers");
    // A Log folder would mean that generation had started in spite of the refused input.
    EXPECT_FALSE(fs::exists(results + "/Log"));
    EXPECT_NE(run.dumps[1]["status"].get<std::string>().find("broken.data: not a result line"), std::string::npos);
    EXPECT_EQ(run.dumps[1]["loaded"], "");
    EXPECT_EQ(run.dumps[2]["status"], "Nothing chosen");
    EXPECT_EQ(run.dumps[3]["status"], "Read a result first");
    EXPECT_FALSE(run.dumps[3]["replay"]["running"]);
}

TEST_F(ToolSceneTest, TheDesktopChooserIsAskedForOneResultOrSeveralInTheResultsFolder) {
    HeadlessPlatform platform({1080, 1920});
    Engine engine(platform);
    auto owned = std::make_unique<RecordingChooser>();
    // The plain pointer is taken before ownership moves on, and is usable only while the new owner
    // keeps the chooser. The lambda below takes owned by reference and empties it, so the scene
    // can be given the chooser on its first load only.
    RecordingChooser* chooser = owned.get();
    SceneManager::Register("Tool", [&owned, this](Scene&) {
        ToolSceneSetup setup;
        setup.chooser = std::move(owned);
        setup.folders = {docs, folder.Path() + "/appdata"};
        BuildToolScene(std::move(setup));
    });
    SceneManager::LoadScene("Tool");
    engine.RunFrames(2);
    SolveToolUI* tool = FindObjectOfType<SolveToolUI>();
    ASSERT_NE(tool, nullptr);

    // Frames run after each request so that the tool can fetch the chooser's empty answer and be
    // free for the next one. Reading asks for one file and making data for several, which the
    // multiple flags below tell apart.
    tool->ReadResult();
    engine.RunFrames(2);
    tool->MakeData();
    engine.RunFrames(2);
    ASSERT_EQ(chooser->asked.size(), 2u);
    EXPECT_FALSE(chooser->asked[0].multiple);
    EXPECT_TRUE(chooser->asked[1].multiple);
    for (const FileChoice& choice : chooser->asked) EXPECT_EQ(choice.folder, results);
    EXPECT_FALSE(tool->Busy());
    EXPECT_EQ(Json::parse(tool->Dump())["status"], "Nothing chosen");
}
