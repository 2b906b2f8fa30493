#pragma once
// The platform's file chooser: a window of the desktop, or a list the app
// shows itself. Open starts choosing; the answer is taken on a later frame
// once the chooser has closed, so the frame loop never waits for a person.
//
//     chooser.Open({"Read result", folder, false});
//     ...each frame: if (auto answer = chooser.TakeAnswer()) use(*answer);

#include <optional>
#include <string>
#include <vector>

struct FileChoice {
    std::string title;
    std::string folder;     // where the chooser starts
    bool multiple = false;  // several files may be chosen
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // Starts choosing; a chooser already open is left to finish first (false).
    virtual bool Open(const FileChoice& choice) = 0;
    // Once the chooser has closed: the chosen paths (empty when cancelled);
    // nothing while it is open or when nothing was asked.
    virtual std::optional<std::vector<std::string>> TakeAnswer() = 0;
};
