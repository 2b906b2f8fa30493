#pragma once
// A row of the debug list of web requests: a download, its address, status,
// progress and duration. Draw() brings the row up to date and returns its
// three cells: the status name (or the progress as "NN %"), the duration
// ("1.25 s") and the address.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class WebRequest;

enum class WWWStatus : std::int32_t { Downloading = 0, Completed = 1, Error = 2 };

class WWWInfo {
public:
    explicit WWWInfo(std::shared_ptr<WebRequest> www);
    std::array<std::string, 3> Draw();

    std::shared_ptr<WebRequest> www;
    std::string url;
    WWWStatus status = WWWStatus::Downloading;
    float progress = 0;
    double stTime = 0;
    double duration = 0;
};
