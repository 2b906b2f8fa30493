#pragma once
// What a script reaches in the scenes it drives: when the scene is ready,
// its dump line, its named controls, whether work it started (a solver
// on a worker, a replay, a chooser) is still running, and the loading bar
// while a loading view shows (none in a scene without one). The game's
// scenes and the tool's scene each give their own.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class SceneObject;

struct ScriptScene {
    std::function<bool()> ready;
    std::function<std::string()> dump;
    std::function<SceneObject*(const std::string&)> find;
    std::function<std::vector<std::string>()> names;
    std::function<bool()> busy;
    std::function<std::optional<float>()> loading;
};
