#pragma once
// Builds the tool's scene: the table (laid out above the control panel), the
// top strip with the progress texts, the control panel at the bottom (the
// generation inputs, the draw switch, generate, read result, replay, pause,
// the speed slider, the loaded result's figures, make data, export, reload)
// and the folder list that stands in for a file chooser. Each control is
// registered by name for scripts (ToolButtons).
//
//     SolveToolUI* tool = BuildToolScene(std::move(setup));

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "table/TableArt.h"
#include "tools/SolveTool.h"

class FileChooser;
class SceneObject;
class SolveToolUI;

struct ToolSceneSetup {
    TableArt art = TableArt::Fallback();
    std::unique_ptr<FileChooser> chooser;  // the desktop's; none: the scene's folder list
    std::optional<std::uint64_t> seed;     // fixed generation seeds
    SolverFolders folders;
    std::string cataloguesFolder;
};

SolveToolUI* BuildToolScene(ToolSceneSetup setup);
