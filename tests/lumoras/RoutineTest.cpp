// Library routines and the file and resource loaders, stepped the way the
// entry point steps them each frame.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/TempFolder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Paths.h"
#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_Cache.h"
#include "lumoras/LM_FileIOLoader.h"
#include "lumoras/LM_ReadAllBytesAsync.h"
#include "lumoras/LM_ResourcesLoader.h"
#include "lumoras/LM_WaitNFrame.h"
#include "lumoras/Lumoras.h"

namespace {

void WriteFile(const std::string& path, const std::string& text) {
    // An output stream does not create folders, so the parents are made first. Binary mode keeps
    // the bytes exactly as given on every platform.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Each test starts and ends with no library routine running.
class Routines : public ::testing::Test {
protected:
    void TearDown() override {
        // Lets routines left over from the test run out. The limit of 20 steps makes a stuck
        // routine fail the check below instead of hanging the run.
        for (int i = 0; i < 20 && !Lumoras::routines.empty(); ++i) Lumoras::StepRoutines();
        EXPECT_TRUE(Lumoras::routines.empty());
        // Clears the shared list even when the check has failed, so one bad test does not disturb
        // the next.
        Lumoras::routines.clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Lumoras::StepRoutines();
    }
    TempFolder dir;
};

// A started request served by one loader; the loader's reports complete or
// fail it, as its updater would.
struct Served {
    std::shared_ptr<LM_Asset> request;
    std::shared_ptr<LM_Loader> loader;
    // Shared with the error callback, which can run long after Serve has returned its copy of this
    // struct. Both then see the same flag.
    std::shared_ptr<bool> critical = std::make_shared<bool>(false);
};

template <class Loader, class T> Served Serve(const std::string& id, const std::string& basePath) {
    auto request = std::make_shared<LM_AssetT<T>>(id, LM_AssetLocation::Local);
    request->CreateLog();
    request->Start();
    auto loader = std::make_shared<Loader>();
    Served served{request, loader};
    // The callbacks are set before Load, so a report made during that call would already find
    // them. They hold the request by shared pointer, which keeps it alive as long as the loader.
    loader->onComplete = [request](const LM_Object& o) { request->Complete(o); };
    loader->onError = [request, critical = served.critical](bool c, const std::string& e) {
        *critical = c;
        request->Fail(e);
    };
    loader->Init(request, basePath);
    loader->Load();
    return served;
}

}  // namespace

TEST_F(Routines, WaitNFrameRunsItsActionAfterThatManySteps) {
    int one = 0, three = 0;
    LM_WaitNFrame::Run(1, [&] { ++one; });
    LM_WaitNFrame::Run(3, [&] { ++three; });
    // Run only registers the routine; the action waits for the first step.
    EXPECT_EQ(one, 0);
    Step();
    EXPECT_EQ(one, 1);
    Step();
    EXPECT_EQ(three, 0);
    Step();
    EXPECT_EQ(three, 1);
}

TEST_F(Routines, StartingOrEndingOutOfTurnIsReported) {
    LogCapture capture;
    // Run has already started the routine, so the explicit start below is a second one. A null
    // action is allowed.
    auto wait = LM_WaitNFrame::Run(1, nullptr);
    wait->StartRoutine();
    EXPECT_TRUE(capture.Contains("Something wrong! Routine has already started!"));
    // One step brings this routine to its end, which makes the EndRoutine call after it one too
    // many.
    Step();
    wait->EndRoutine();
    EXPECT_TRUE(capture.Contains("Something wrong! Routine has been ended!"));
    // Made without Run, so it was never started, which is the third way of being out of turn.
    auto fresh = std::make_shared<LM_WaitNFrame>();
    fresh->EndRoutine();
    EXPECT_TRUE(capture.Contains("Something wrong! Routine not yet started!"));
}

TEST_F(Routines, ChunkedReadDeliversTheWholeFileAndReportsProgress) {
    const std::string path = dir.Path() + "/big.c";
    // Three bytes over 5 MiB, so the last piece is a short one: 2 MiB, 2 MiB, then 1 MiB and 3
    // bytes. The closing 'z' shows that the tail arrives too.
    std::string content(5 * 1024 * 1024 + 3, 'a');
    content[content.size() - 1] = 'z';
    WriteFile(path, content);
    Bytes result;
    std::vector<float> progress;
    auto read = LM_ReadAllBytesAsync::Run(path, [&](const Bytes& b) { result = b; });
    // Setting this after Run is early enough, since no bytes are reported before the first step.
    read->SetOnProgress([&](float f) { progress.push_back(f); });
    Step(3);
    EXPECT_EQ(progress.size(), 3u) << "2 MiB, 2 MiB, then the rest";
    EXPECT_FALSE(read->isDone());
    // Reading the last bytes and ending are separate steps: three steps read and the fourth ends
    // the routine.
    Step();
    ASSERT_TRUE(read->isDone());
    EXPECT_EQ(result.size(), content.size());
    EXPECT_EQ(result.back(), 'z');
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(Routines, AtMostFiveReadsRunAndTheSixthStartsWhenOneEnds) {
    std::vector<std::shared_ptr<LM_ReadAllBytesAsync>> reads;
    for (int i = 0; i < 6; ++i) {
        WriteFile(dir.Path() + "/f" + std::to_string(i), "data");
        reads.push_back(LM_ReadAllBytesAsync::Run(dir.Path() + "/f" + std::to_string(i), nullptr));
    }
    EXPECT_EQ(LM_ReadAllBytesAsync::Loader_N, 5);
    // The sixth read is queued, not refused: it is due to start but does not yet count as started.
    EXPECT_TRUE(reads[5]->willStart());
    EXPECT_FALSE(reads[5]->started());
    Step();  // the five read their bytes
    EXPECT_FALSE(reads[5]->started());
    Step();  // the five end; the sixth gets a slot in the same step
    EXPECT_TRUE(reads[5]->started());
    EXPECT_TRUE(reads[0]->isDone());
    // The sixth needs two steps of its own, one to read and one to end. The count of running reads
    // is then back at 0.
    Step(2);
    EXPECT_TRUE(reads[5]->isDone());
    EXPECT_EQ(LM_ReadAllBytesAsync::Loader_N, 0);
}

TEST_F(Routines, MissingFileEndsWithAnErrorAndKeepsTheSlotCount) {
    std::string error;
    auto read = LM_ReadAllBytesAsync::Run(dir.Path() + "/none", nullptr);
    ASSERT_TRUE(read);
    // The miss is noticed within Run, so the routine is done without a single step.
    EXPECT_TRUE(read->isDone());
    EXPECT_EQ(read->error, "File not exist: " + dir.Path() + "/none");
    // A failed read must give its slot back. Otherwise five missing files would block all later
    // reads.
    EXPECT_EQ(LM_ReadAllBytesAsync::Loader_N, 0);

    LogCapture capture;
    // An empty path gives a null pointer rather than a routine that has failed, so a caller must
    // check before using the result.
    EXPECT_EQ(LM_ReadAllBytesAsync::Run("", nullptr), nullptr);
    EXPECT_TRUE(capture.Contains("Path should not be null or empty!"));
}

TEST_F(Routines, FileLoaderReadsTextAndClosesTheLogRecord) {
    WriteFile(dir.Path() + "/local/config.txt", "hello");
    auto served = Serve<LM_FileIOLoader, std::string>("config.txt", dir.Path() + "/local/");
    // The request lets go of its log record on completion, so the test keeps its own pointer to
    // look at the record afterwards.
    auto log = served.request->log;
    ASSERT_TRUE(log);
    EXPECT_EQ(log->status, LM_LogStatus::START);
    EXPECT_EQ(log->loader, "FileIO");
    Step();
    // Served knows only the base type. The type in this cast must be the one given to Serve above.
    auto* request = static_cast<LM_AssetT<std::string>*>(served.request.get());
    ASSERT_TRUE(request->isComplete()) << request->error;
    EXPECT_EQ(request->dataT, "hello");
    EXPECT_EQ(log->status, LM_LogStatus::COMPLETE);
    EXPECT_EQ(log->progress, 1.0f);
    EXPECT_FALSE(request->log) << "detached";
    EXPECT_NE(request->lastModification, std::filesystem::file_time_type{});
    LM_Log::Clear();
}

TEST_F(Routines, FileLoaderKeepsWebCopiesUnderSchemeFolders) {
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", "https://host/a.json"), "/data/https/host/a.json");
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", "http://host/a.json"), "/data/http/host/a.json");
    EXPECT_EQ(LM_FileIOLoader::LocalPath("/data/", "file:///tmp/x"), "/tmp/x");

    WriteFile(dir.Path() + "/https/host/a.json", "{}");
    auto served = Serve<LM_FileIOLoader, Bytes>("https://host/a.json", dir.Path() + "/");
    Step();
    auto* request = static_cast<LM_AssetT<Bytes>*>(served.request.get());
    ASSERT_TRUE(request->isComplete()) << request->error;
    EXPECT_EQ(request->dataT, (Bytes{'{', '}'}));
    LM_Log::Clear();
}

TEST_F(Routines, FileLoaderFailuresSayWhetherTheyAreCritical) {
    LogCapture capture;
    auto missing = Serve<LM_FileIOLoader, std::string>("none.txt", dir.Path() + "/");
    Step();
    EXPECT_TRUE(missing.request->isError());
    EXPECT_FALSE(*missing.critical);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check. What follows the path is left open.
    EXPECT_EQ(missing.request->error.rfind(" File not found !\n" + dir.Path() + "/none.txt\n", 0), 0u);

    // The file exists this time, so the failure comes from the type alone. No conversion to int is
    // supported, and that is critical, whereas a missing file is not.
    WriteFile(dir.Path() + "/n.bin", "1");
    auto wrongType = Serve<LM_FileIOLoader, int>("n.bin", dir.Path() + "/");
    Step();
    EXPECT_TRUE(*wrongType.critical);
    EXPECT_EQ(wrongType.request->error.rfind("Unsupported load type <int> \n", 0), 0u);
    LM_Log::Clear();
}

TEST_F(Routines, ResourcesAreFoundByNameWithoutExtension) {
    Paths::SetResourcesFolder(dir.Path());
    WriteFile(dir.Path() + "/gamedata/draw1.json", "[1]");
    WriteFile(dir.Path() + "/v1.2/notes.txt", "n");
    auto byName = Serve<LM_ResourcesLoader, std::string>("gamedata/draw1", "");
    auto byFullName = Serve<LM_ResourcesLoader, std::string>("gamedata/draw1.json", "");
    // The dot in the folder "v1.2" must not be taken for the start of an extension, or the file
    // "notes.txt" would not be found.
    auto dotInFolder = Serve<LM_ResourcesLoader, std::string>("v1.2/notes", "");
    auto missing = Serve<LM_ResourcesLoader, std::string>("gamedata/draw9", "");
    Step();
    Paths::SetResourcesFolder("");
    EXPECT_EQ(static_cast<LM_AssetT<std::string>*>(byName.request.get())->dataT, "[1]");
    EXPECT_EQ(static_cast<LM_AssetT<std::string>*>(byFullName.request.get())->dataT, "[1]");
    EXPECT_EQ(static_cast<LM_AssetT<std::string>*>(dotInFolder.request.get())->dataT, "n");
    // A missing resource is critical, unlike a missing file in the file loader.
    EXPECT_TRUE(*missing.critical);
    EXPECT_EQ(missing.request->error, "Resource <gamedata/draw9> does not exist or not of requested type <string>");
    LM_Log::Clear();
}

TEST(LM_Cache, HoldsRecentObjectsAndForgetsGoneOnes) {
    // With a size of 1 the cache itself keeps one object alive. Others can be found only while
    // somebody else owns them.
    LM_Cache cache("test", 1);
    auto a = std::make_shared<int>(1);
    cache.Add("a", a);
    EXPECT_EQ(cache.Get<int>("a"), a);
    EXPECT_EQ(cache.Get<std::string>("a"), nullptr) << "another type";
    // The test gives up its own reference, so from here on the cache alone keeps the object.
    a.reset();
    EXPECT_NE(cache.Get<int>("a"), nullptr) << "held as the most recent";

    // The new object takes the only place. Nothing owns the old one any more, so looking up "a"
    // gives null.
    cache.Set("b", std::make_shared<int>(2));
    EXPECT_EQ(cache.Get<int>("a"), nullptr) << "pushed out, then gone";
    EXPECT_EQ(*cache.Get<int>("b"), 2);

    LM_Cache weakOnly("", 0);
    // With a size of 0 nothing is kept alive, so the temporary object is gone as soon as this line
    // ends.
    weakOnly.Set("c", std::make_shared<int>(3));
    EXPECT_EQ(weakOnly.Get<int>("c"), nullptr);
    EXPECT_EQ(weakOnly.HeldCount(), 0u);

    LogCapture capture;
    EXPECT_EQ(cache.Get<int>(""), nullptr);
    EXPECT_TRUE(capture.Contains("key should not be null or empty"));
}
