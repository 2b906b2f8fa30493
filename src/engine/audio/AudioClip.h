#pragma once
// A loaded sound: its name and the audio device's own copy of the samples.
// Shared as std::shared_ptr<AudioClip>; made by AudioDevice::Load.

#include <memory>
#include <string>

struct AudioClip {
    std::string name;
    std::string path;
    std::shared_ptr<void> samples;  // the device's data; empty on a silent device
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
