#pragma once
// A sound: its name and file. Shared as std::shared_ptr<AudioClip>; made by
// AudioDevice::Load. A device decodes the file the first time the clip plays
// on it and keeps the samples itself (they must go before it closes), so a
// clip made while the silent device was installed plays on the mixer that
// replaces it, and sounds never played take no memory.

#include <memory>
#include <string>

struct AudioClip {
    std::string name;
    std::string path;

    // The decoded samples on one device, opaque to everyone else.
    struct DeviceSamples {
        const void* device = nullptr;
        std::weak_ptr<void> handle;
        bool unreadable = false;  // the device could not decode the file (reported once)
    };
    mutable DeviceSamples samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
