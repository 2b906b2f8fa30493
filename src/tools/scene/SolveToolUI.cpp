/*
 * Turns the scene's inputs into runs of the solver, catalogue and replay code and shows the
 * outcome as a status text. Generation and file choosing outlast the call that starts them:
 * generating_ and asking_ record what is pending, and Update polls for the end and passes it to
 * GenerationEnded or Answered. LoadResult keeps the accepted result in LoadedData, and a non-empty
 * loadedName_ tells Replay and Dump that there is one. The table, replay, chooser and status text
 * may be null, so their uses are guarded.
 */
#include "tools/scene/SolveToolUI.h"

#include <cstdio>
#include <filesystem>
#include <limits>

#include "base/JsonRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "model/CatalogueFile.h"
#include "services/FileChooser.h"
#include "table/GameManager.h"
#include "tools/CatalogueBuilder.h"
#include "tools/CommandLine.h"
#include "tools/ResultFile.h"
#include "tools/SolverRandom.h"
#include "tools/ToolFile.h"
#include "tools/scene/ToolReplay.h"

// Index: 1. lifecycle  2. generation  3. results and replay  4. catalogues  5. script view

namespace {
// Update learns of the worker's progress and the chooser's answer only by polling, so while either
// is pending it asks the engine to wake again after this time.
constexpr double ProgressRefreshSeconds = 0.25;

std::string TextOf(const TextInput* input) { return input ? input->GetText() : ""; }

// A decimal integer within [min, max], else nothing.
std::optional<std::int64_t> Decimal(const std::string& text, std::int64_t min, std::int64_t max) {
    std::int64_t value = 0;
    // The range is checked on the 64-bit value, so a number too large for int is refused here
    // instead of being cut by the casts in GenerateLV.
    if (!CommandLine::ParseDecimal(text, value) || value < min || value > max) return std::nullopt;
    return value;
}
}  // namespace

// --- 1. Lifecycle -------------------------------------------------------------------------

void SolveToolUI::Start() {
    ToolFile::CreateFolder(folders.applicationData + "/SolitaireTemp");
    // The folders must be set before Start, as the solver is given them here.
    tool_ = std::make_unique<SolveTool>(folders, logCount_);
    if (table) table->generateCardInstance();
    // Applies the slider's starting value, so the replay speed and its label agree with it before
    // it is first moved.
    if (ReplaySlider) ReplaySpeedChange(ReplaySlider->Value());
}

void SolveToolUI::Update() {
    const int done = tool_ ? tool_->SolveProcess() : 0;
    const int winnable = tool_ ? tool_->WinableDeskfound() : 0;
    if (ProcessText) ProcessText->SetText("Process : " + std::to_string(done));
    if (WinableDeskText) WinableDeskText->SetText("Winable desk : " + std::to_string(winnable));
    if (generating_) {
        // generating_ is set only after tool_ has accepted a run, so tool_ needs no null check
        // here.
        if (!tool_->Running()) GenerationEnded();
        else if (Engine* engine = Engine::Current()) engine->WakeIn(ProgressRefreshSeconds);
    }
    if (asking_ != Asking::Nothing && chooser) {
        // An answer with an empty list still counts as an answer and ends the wait; Answered
        // reports it as nothing chosen.
        if (auto answer = chooser->TakeAnswer()) Answered(*answer);
        else if (Engine* engine = Engine::Current()) engine->WakeIn(ProgressRefreshSeconds);
    }
}

// The worker stops after the deal it is solving (SolveTool's destructor).
void SolveToolUI::OnDestroy() { tool_.reset(); }

bool SolveToolUI::Busy() const {
    // A paused replay still counts as running, so a script waiting for Busy to turn false must
    // resume or stop it first.
    return generating_ || asking_ != Asking::Nothing || (replay && replay->Running());
}

void SolveToolUI::ShowStatus(const std::string& text) {
    // Kept apart from the text control so that Dump can report the status even without one.
    status_ = text;
    if (StatusText) StatusText->SetText(text);
}

bool SolveToolUI::IsDraw3() const { return Draw3 && Draw3->IsOn(); }

void SolveToolUI::ReloadScene() {
    if (Scene* scene = Object().GetScene()) SceneManager::LoadScene(scene->Name());
}

// --- 2. Generation ----------------------------------------------------------------------------

void SolveToolUI::GenerateLV() {
    constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
    // Ids may reach 2^53 either way, the span in which a double holds whole numbers exactly. The
    // other inputs must fit an int. Zero and negative counts pass these checks and go on to
    // SolveTool::GenerateLV.
    constexpr std::int64_t IdLimit = std::int64_t{1} << 53;
    const auto deals = Decimal(TextOf(DeskGenerate), -IntMax, IntMax);
    const auto runs = Decimal(TextOf(MaxTestRun), -IntMax, IntMax);
    const auto steps = Decimal(TextOf(MaxStep), -IntMax, IntMax);
    const auto idBase = Decimal(TextOf(DeskIdPrefix), -IdLimit, IdLimit);
    if (!deals || !runs || !steps || !idBase)
        return ShowStatus("Deals, runs, max step and the id base must be whole numbers");
    GenerationSettings settings;
    settings.deskGenerate = static_cast<int>(*deals);
    settings.maxTestRun = static_cast<int>(*runs);
    settings.maxStep = static_cast<int>(*steps);
    settings.deskIdPrefix = *idBase;
    settings.draw3 = IsDraw3();
    settings.seed = seed;
    std::string error;
    if (!tool_ || !tool_->GenerateLV(settings, &error)) return ShowStatus("Not started: " + error);
    // Set only once the start has succeeded, so a refused start leaves Update nothing to wait for.
    generating_ = true;
    ShowStatus("Generating " + std::to_string(settings.deskGenerate) + " deals");
}

void SolveToolUI::GenerationEnded() {
    // Cleared first, so Update reports the end of a run once.
    generating_ = false;
    std::string error;
    if (tool_->Wait(&error)) ShowStatus("Done: " + tool_->LogFilePath());
    else ShowStatus("Failed: " + error);
}

// --- 3. Results and replay ---------------------------------------------------------------------

void SolveToolUI::ReadResult() {
    // One question at a time: the chooser's answer doesn't say who asked, so a second request
    // would overwrite the asking_ that routes it.
    if (!chooser || generating_ || asking_ != Asking::Nothing) return;
    ToolFile::CreateFolder(ResultsFolder());
    // asking_ changes only if the chooser opened; otherwise Update would wait for an answer to a
    // question never shown.
    if (chooser->Open({"Read result", ResultsFolder(), false})) asking_ = Asking::Result;
}

void SolveToolUI::Answered(const std::vector<std::string>& paths) {
    const Asking asked = asking_;
    // Cleared before the answer is handled, so every outcome, failures included, leaves the
    // chooser free for the next request.
    asking_ = Asking::Nothing;
    if (paths.empty()) return ShowStatus("Nothing chosen");
    if (asked == Asking::Result) LoadResult(paths.front());
    else BuildCatalogue(paths);
}

void SolveToolUI::LoadResult(const std::string& path) {
    std::string error;
    SavedDeskData result;
    // The file is read into a local record, and LoadedData is replaced only after both checks, so
    // a bad file leaves the earlier result loaded and ready to replay.
    if (!ResultFile::Read(path, result, &error)) return ShowStatus(error);
    if (!GamePlayTool::IsValidDeskCode(result.DeskCode)) return ShowStatus(path + ": the deal code is not 52 cards");
    LoadedData = std::move(result);
    loadedName_ = ToolFile::Stem(path);
    const auto figures = ResultFile::Figures(LoadedData);
    // Stops at the shorter list, so a scene with fewer texts than figures shows the first ones.
    for (size_t i = 0; i < FigureTexts.size() && i < figures.size(); ++i)
        FigureTexts[i]->SetText(figures[i].first + " : " + std::to_string(figures[i].second));
    // Stopped before the new deal is laid out, because a running replay would go on laying out its
    // own desk over it.
    if (replay) replay->Stop();
    if (table) table->LoadLvFormDeskData(GamePlayTool::MakeDeskData(LoadedData.DeskCode));
    ShowStatus("Loaded " + loadedName_);
}

void SolveToolUI::Replay() {
    if (!replay || loadedName_.empty() || generating_) return ShowStatus("Read a result first");
    // The pause flag outlives a replay; left set, it would hold the new one after its first entry.
    replay->isPaused = false;
    // The draw mode comes from the switch as it stands now, not from the result, so it must match
    // the mode the line was found in. Turning the switch later doesn't affect a replay under way.
    replay->Replay(LoadedData.DeskCode, LoadedData.WinMove._list, IsDraw3());
    ShowStatus("Replaying " + loadedName_ + " (SplitChoice " + std::to_string(LoadedData.WinMove.SplitChoice) + ")");
}

void SolveToolUI::PauseReplay() {
    if (replay) replay->PauseReplay();
}

void SolveToolUI::ReplaySpeedChange(float seconds) {
    if (replay) replay->Replayspeed = seconds;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    if (SpeedText) SpeedText->SetText(text);
}

// --- 4. Catalogues ----------------------------------------------------------------------------

void SolveToolUI::MakeData() {
    if (!chooser || generating_ || asking_ != Asking::Nothing) return;
    ToolFile::CreateFolder(ResultsFolder());
    if (chooser->Open({"Make data", ResultsFolder(), true})) asking_ = Asking::MakeData;
}

void SolveToolUI::BuildCatalogue(const std::vector<std::string>& paths) {
    const std::string folder = ResultsFolder() + "/catalogue";
    const std::string into = folder + (IsDraw3() ? "/draw3.catalogue" : "/draw1.catalogue");
    std::string error;
    GamePlayLvDatas catalogue;
    // An existing catalogue is loaded first so that the chosen deals are added to it. If it can't
    // be read, the work ends here, since writing would replace its contents with the new deals
    // alone.
    if (std::filesystem::exists(into) && !CatalogueFile::ReadFile(into, catalogue, &error))
        return ShowStatus(error + " (left as it was)");
    // A fixed seed gives the builder the same random start on each run; otherwise each build gets
    // a fresh one.
    CatalogueBuilder builder(seed ? *seed : SolverRandom::FreshSeed());
    // The order matters: the catalogue is written only once the folder exists and MakeData has
    // succeeded, so a failed build never reaches the file.
    if (!ToolFile::CreateFolder(folder) || !builder.MakeData(paths, catalogue, &error) ||
        !CatalogueFile::WriteFile(into, catalogue, &error))
        return ShowStatus("Not made: " + error);
    ShowStatus(std::to_string(catalogue.data.size()) + " deals, " + std::to_string(catalogue.DailyIndex.size()) +
               " daily indices: " + into);
}

void SolveToolUI::exportdata() {
    GamePlayLvDatas drawOne, drawThree;
    std::string error;
    // Both catalogues must be read before anything is exported; the first failure skips the
    // remaining steps and supplies the message.
    if (!CatalogueFile::ReadFile(cataloguesFolder + "/draw1.catalogue", drawOne, &error) ||
        !CatalogueFile::ReadFile(cataloguesFolder + "/draw3.catalogue", drawThree, &error) ||
        !CatalogueBuilder::ExportData(drawOne, drawThree, folders.documents, &error))
        return ShowStatus("Not exported: " + error);
    ShowStatus("Done export");
}

// --- 5. Script view ------------------------------------------------------------------------------

std::string SolveToolUI::Dump() const {
    Json dump = Json::object();
    dump["scene"] = "tool";
    dump["processText"] = ProcessText ? ProcessText->GetText() : "";
    dump["winableText"] = WinableDeskText ? WinableDeskText->GetText() : "";
    dump["generating"] = generating_;
    dump["status"] = status_;
    dump["draw3"] = IsDraw3();
    dump["loaded"] = loadedName_;
    Json figures = Json::object();
    // With no result loaded the figures stay an empty object, so a script doesn't mistake the
    // default record's values for real ones.
    if (!loadedName_.empty())
        for (const auto& [name, value] : ResultFile::Figures(LoadedData)) figures[name] = value;
    dump["figures"] = figures;
    dump["choosing"] = asking_ != Asking::Nothing;
    Json replayed = Json::object();
    // Without a replay this object is empty, and without a table the "desk" key is left out, so
    // scripts must allow for both.
    if (replay) {
        replayed["running"] = replay->Running();
        replayed["paused"] = replay->isPaused;
        replayed["played"] = replay->Played();
        replayed["length"] = replay->Length();
        replayed["speed"] = replay->Replayspeed;
    }
    dump["replay"] = replayed;
    if (table) dump["desk"] = ToJson(table->CurrentDesk());
    return dump.dump();
}
