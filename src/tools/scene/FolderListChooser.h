#pragma once
// The file chooser for a desktop without one of its own (and for headless
// runs): a panel over the tool's scene listing the files of the asked folder
// by name, a page at a time. A single choice answers with the file pressed; a
// multiple choice marks files until "Use" answers with the marked ones in the
// order marked. "Cancel" answers none.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/FileChooser.h"

class Button;
class SceneObject;
class Text;

class FolderListChooser : public Component, public FileChooser {
public:
    static constexpr size_t PageSize = 8;

    // Set by the builder: the panel, its title, one button per line of a page
    // with its label, and the "Use" button (shown for a multiple choice).
    SceneObject* panel = nullptr;
    Text* title = nullptr;
    std::vector<Button*> lines;
    std::vector<Text*> lineTexts;
    SceneObject* useButton = nullptr;
    SceneObject* moreButton = nullptr;

    bool Open(const FileChoice& choice) override;
    std::optional<std::vector<std::string>> TakeAnswer() override;
    bool IsOpen() const { return open_; }
    // The regular files of a folder, sorted by name (none when it cannot be read).
    static std::vector<std::string> FilesIn(const std::string& folder);
    const std::vector<std::string>& Files() const { return files_; }

    void PressLine(size_t line);
    void NextPage();
    void Use();
    void Cancel();

private:
    void ShowPage();
    void Answer(std::vector<std::string> paths);

    std::vector<std::string> files_;
    std::vector<std::string> marked_;
    std::optional<std::vector<std::string>> answer_;
    size_t page_ = 0;
    bool multiple_ = false;
    bool open_ = false;
};
