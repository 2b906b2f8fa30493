#pragma once
// The tool's scene controller: the generation inputs and the draw switch,
// generation on the solver's worker with its live progress texts, reading a
// result file (its figures, its deal laid out on the table), the replay of
// its winning line with pause and speed, the catalogue built from result
// files and the export listings. Each operation runs the code solitaire-tool
// runs for the same command (SolveTool, ResultFile, CatalogueBuilder).
//
// Files: results and the log under <documents>/SolitaireTool (where the file
// chooser starts); a made catalogue goes to
// <documents>/SolitaireTool/catalogue/draw1.catalogue (draw3 with the switch
// on), added to what is there; export lists the game's shipped catalogues.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "tools/SavedDeskData.h"
#include "tools/SolveTool.h"
#include "tools/StoredLogCounter.h"

class FileChooser;
class GameManager;
class Slider;
class Text;
class TextInput;
class Toggle;
class ToolReplay;

class SolveToolUI : public Component {
public:
    // --- Set by the builder
    TextInput* DeskIdPrefix = nullptr;
    TextInput* DeskGenerate = nullptr;
    TextInput* MaxTestRun = nullptr;
    TextInput* MaxStep = nullptr;
    Toggle* Draw3 = nullptr;
    Slider* ReplaySlider = nullptr;
    Text* ProcessText = nullptr;
    Text* WinableDeskText = nullptr;
    Text* StatusText = nullptr;     // the last operation's outcome
    Text* SpeedText = nullptr;
    std::vector<Text*> FigureTexts;  // one per ResultFile figure
    GameManager* table = nullptr;
    ToolReplay* replay = nullptr;
    FileChooser* chooser = nullptr;
    std::optional<std::uint64_t> seed;  // fixed generation seeds (scripted runs)
    SolverFolders folders;
    std::string cataloguesFolder;  // the game's shipped catalogues

    // --- The controls' operations
    void GenerateLV();
    void ReadResult();
    void Replay();
    void PauseReplay();
    void ReplaySpeedChange(float seconds);
    void MakeData();
    void exportdata();
    void ReloadScene();

    // Generation, a replay or a file chooser still running.
    bool Busy() const;
    // One JSON line of what the scene shows, for scripts.
    std::string Dump() const;
    std::string ResultsFolder() const { return folders.documents + "/SolitaireTool"; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Asking { Nothing, Result, MakeData };

    void Answered(const std::vector<std::string>& paths);
    void LoadResult(const std::string& path);
    void BuildCatalogue(const std::vector<std::string>& paths);
    void GenerationEnded();
    void ShowStatus(const std::string& text);
    bool IsDraw3() const;

    StoredLogCounter logCount_;
    std::unique_ptr<SolveTool> tool_;
    bool generating_ = false;
    Asking asking_ = Asking::Nothing;
    SavedDeskData LoadedData;
    std::string loadedName_;
    std::string status_;
};
