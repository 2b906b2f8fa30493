/*
 * Resolves each folder afresh on every call: an override if one is set, else a default built from
 * the environment or the executable's place. Pick makes that choice and trims trailing slashes;
 * Created then makes the folder for the getters that need it to exist. The overrides are shared by
 * all threads under one mutex.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
struct Overrides {
    std::mutex mutex;
    // Empty means no override, so the default applies.
    std::string data, documents, applicationData, resources;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to empty text counts as unset.
    return value && *value ? std::string(value) : std::string();
}

std::string Home() {
    std::string home = Environment("HOME");
    // Without HOME, defaults become relative to the working directory.
    return home.empty() ? std::string(".") : home;
}

// The XDG folder named by variable, else home + fallback, with appName below it.
std::string XdgFolder(const char* variable, const char* fallback, const char* appName) {
    // With XDG_DATA_HOME unset and HOME=/home/me, the data folder becomes
    // /home/me/.local/share/solitaire.
    std::string base = Environment(variable);
    if (base.empty()) base = Home() + fallback;
    return appName ? base + "/" + appName : base;
}

std::string ExecutableFolder() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // Where the link cannot be read, the working directory stands in.
    if (error) return fs::current_path(error).string();
    return exe.parent_path().string();
}

// "/data//" becomes "/data", but a lone "/" stays, as the root has no shorter name.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string Pick(std::string Overrides::*field, std::string (*fallback)()) {
    std::string chosen;
    {
        // The lock covers only the copy; the fallback runs after it is released.
        std::lock_guard lock(State().mutex);
        chosen = State().*field;
    }
    return WithoutTrailingSlash(chosen.empty() ? fallback() : chosen);
}

std::string Created(std::string folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // Failure is only logged: the caller still gets the path and meets the error on using it.
    if (error) Log::Warning("Cannot create folder " + folder + ": " + error.message());
    return folder;
}

void Set(std::string Overrides::*field, const std::string& folder) {
    std::lock_guard lock(State().mutex);
    State().*field = folder;
}
}  // namespace

std::string Paths::DataFolder() {
    return Created(Pick(&Overrides::data, [] { return XdgFolder("XDG_DATA_HOME", "/.local/share", "solitaire"); }));
}

std::string Paths::DocumentsFolder() {
    return Pick(&Overrides::documents, [] { return XdgFolder("XDG_DOCUMENTS_DIR", "/Documents", nullptr); });
}

std::string Paths::ApplicationDataFolder() {
    return Created(
        Pick(&Overrides::applicationData, [] { return XdgFolder("XDG_CACHE_HOME", "/.cache", "solitaire"); }));
}

std::string Paths::ResourcesFolder() {
    return Pick(&Overrides::resources, [] { return ExecutableFolder() + "/resources"; });
}

void Paths::SetDataFolder(const std::string& folder) { Set(&Overrides::data, folder); }
void Paths::SetDocumentsFolder(const std::string& folder) { Set(&Overrides::documents, folder); }
void Paths::SetApplicationDataFolder(const std::string& folder) { Set(&Overrides::applicationData, folder); }
void Paths::SetResourcesFolder(const std::string& folder) { Set(&Overrides::resources, folder); }

void Paths::ResetToDefaults() {
    // One lock spans all four, so no reader sees a half-finished reset.
    std::lock_guard lock(State().mutex);
    State().data.clear();
    State().documents.clear();
    State().applicationData.clear();
    State().resources.clear();
}
