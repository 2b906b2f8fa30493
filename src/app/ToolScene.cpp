/*
 * Registers a loader that gathers the scene's art, folders and options and hands them to
 * BuildToolScene, and gives scripts the hooks to watch and press what was built. The hooks hold no
 * pointers: each looks up its object when called and has an answer for when there is none, so they
 * can be asked before the scene has loaded.
 */
#include "app/ToolScene.h"

#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/ImageFile.h"
#include "services/ZenityFileChooser.h"
#include "table/GameManager.h"
#include "tools/scene/SolveToolUI.h"
#include "tools/scene/ToolButtons.h"
#include "tools/scene/ToolSceneBuilder.h"

void ToolScene::Register(const GameOptions& options) {
    // The loader runs later, so it captures these two plain values by copy instead of a reference
    // to options, which may be gone by then.
    const bool window = !options.headless;
    const std::optional<unsigned> seed = options.seed;
    SceneManager::Register(Name, [window, seed](Scene&) {
        ToolSceneSetup setup;
        setup.art = TableArt::Load(Paths::ResourcesFolder(), LoadTexture);
        // A null chooser stands for none. Availability is not even asked when headless.
        if (window && ZenityFileChooser::Available()) setup.chooser = std::make_unique<ZenityFileChooser>();
        if (seed) setup.seed = *seed;
        setup.folders = {Paths::DocumentsFolder(), Paths::ApplicationDataFolder()};
        setup.cataloguesFolder = Paths::ResourcesFolder() + "/gamedata";
        BuildToolScene(std::move(setup));
    });
}

ScriptScene ToolScene::Script() {
    ScriptScene scene;
    // Ready once the card views are made (the controller's Start).
    scene.ready = [] {
        SolveToolUI* tool = FindObjectOfType<SolveToolUI>();
        return tool && tool->table && tool->table->Views().cardsList.size() == GameManager::CardCount;
    };
    scene.dump = [] {
        SolveToolUI* tool = FindObjectOfType<SolveToolUI>();
        // An empty object keeps the answer valid JSON while no tool exists.
        return tool ? tool->Dump() : std::string("{}");
    };
    scene.find = [](const std::string& name) -> SceneObject* {
        ToolButtons* buttons = FindObjectOfType<ToolButtons>();
        return buttons ? buttons->Find(name) : nullptr;
    };
    scene.names = [] {
        ToolButtons* buttons = FindObjectOfType<ToolButtons>();
        return buttons ? buttons->Names() : std::vector<std::string>{};
    };
    scene.busy = [] {
        SolveToolUI* tool = FindObjectOfType<SolveToolUI>();
        return tool && tool->Busy();
    };
    return scene;
}
