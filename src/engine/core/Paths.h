#pragma once
// The platform folders the game writes to and reads from, as plain text with no
// trailing slash, so that callers append a file name: DataFolder() + "/player.data".
//
//   data              the app's private data folder (saved games, settings store);
//                     default $XDG_DATA_HOME/solitaire, else ~/.local/share/solitaire
//   documents         the user's documents folder (tool exports);
//                     default $XDG_DOCUMENTS_DIR, else ~/Documents
//   application-data  the app's own scratch folder (tool temporary files);
//                     default $XDG_CACHE_HOME/solitaire, else ~/.cache/solitaire
//   resources         the packaged resources shipped with the program;
//                     default the folder "resources" next to the executable
//
// main() calls the setters from its command-line options before anything reads
// a folder; tests point them at temporary folders. DataFolder() and
// ApplicationDataFolder() create their folder when it is missing; the others
// are only named.

#include <string>

class Paths {
public:
    static std::string DataFolder();
    static std::string DocumentsFolder();
    static std::string ApplicationDataFolder();
    static std::string ResourcesFolder();

    // An empty text restores the default.
    static void SetDataFolder(const std::string& folder);
    static void SetDocumentsFolder(const std::string& folder);
    static void SetApplicationDataFolder(const std::string& folder);
    static void SetResourcesFolder(const std::string& folder);
    static void ResetToDefaults();
};
