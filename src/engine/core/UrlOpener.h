#pragma once
// Opens an outside address (a web page, a store page) in the platform's
// browser or store app. The SDL backend opens it for real (SdlUrlOpener);
// a headless run keeps the addresses it was asked to open (RecordingUrlOpener).

#include <string>

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the platform could not hand the address over.
    virtual bool OpenURL(const std::string& url) = 0;
};
