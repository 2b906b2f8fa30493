/*
 * Shows a folder's files in pages and holds the outcome until the caller polls for it. Open resets
 * the state, presses and page turns change it and redraw, and Answer closes the panel and stores
 * the paths, which TakeAnswer hands over once. An empty list means nothing was chosen; no list
 * means there is no answer to collect.
 */
#include "tools/scene/FolderListChooser.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr Color LineColor{0.91f, 0.93f, 0.92f, 1};
constexpr Color MarkedColor{0.55f, 0.82f, 0.66f, 1};
}  // namespace

std::vector<std::string> FolderListChooser::FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) files.push_back(entry.path().string());
    // Directory iteration has no set order, so sorting keeps the pages repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool FolderListChooser::Open(const FileChoice& choice) {
    if (open_) return false;
    files_ = FilesIn(choice.folder);
    marked_.clear();
    answer_.reset();
    multiple_ = choice.multiple;
    page_ = 0;
    open_ = true;
    if (title) title->SetText(choice.title + (files_.empty() ? ": no files in " + choice.folder : ""));
    if (useButton) useButton->SetActive(multiple_);
    if (panel) panel->SetActive(true);
    ShowPage();
    return true;
}

std::optional<std::vector<std::string>> FolderListChooser::TakeAnswer() {
    std::optional<std::vector<std::string>> answer = std::move(answer_);
    // A moved-from optional still counts as holding a value; without the reset the next poll would
    // find another answer.
    answer_.reset();
    return answer;
}

void FolderListChooser::ShowPage() {
    for (size_t line = 0; line < lines.size(); ++line) {
        const size_t index = page_ * PageSize + line;
        const bool shown = index < files_.size();
        lines[line]->Object().SetActive(shown);
        if (!shown) continue;
        if (line < lineTexts.size()) lineTexts[line]->SetText(std::filesystem::path(files_[index]).filename().string());
        const bool marked = std::find(marked_.begin(), marked_.end(), files_[index]) != marked_.end();
        if (auto* image = lines[line]->Object().GetComponent<Image>()) image->SetColor(marked ? MarkedColor : LineColor);
    }
    if (moreButton) moreButton->SetActive(files_.size() > PageSize);
}

void FolderListChooser::PressLine(size_t line) {
    const size_t index = page_ * PageSize + line;
    if (!open_ || index >= files_.size()) return;
    const std::string& path = files_[index];
    if (!multiple_) return Answer({path});
    auto found = std::find(marked_.begin(), marked_.end(), path);
    if (found == marked_.end()) marked_.push_back(path);
    else marked_.erase(found);
    ShowPage();
}

void FolderListChooser::NextPage() {
    if (files_.empty()) return;
    // With 17 files, page 1 leads to page 2 (16 < 17), and page 2 wraps to page 0 (24 is past the
    // end).
    page_ = (page_ + 1) * PageSize < files_.size() ? page_ + 1 : 0;
    ShowPage();
}

void FolderListChooser::Use() { Answer(marked_); }

void FolderListChooser::Cancel() { Answer({}); }

void FolderListChooser::Answer(std::vector<std::string> paths) {
    if (!open_) return;
    open_ = false;
    answer_ = std::move(paths);
    if (panel) panel->SetActive(false);
}
