#pragma once
// Puts a downloaded bundle or manifest file into the download cache and
// gives back the bytes to open. A recompressed download is written to
// "<cache file>.temp", decompressed into the cache file when the frame's
// decompression is free (one per frame across the library), the temporary
// file is deleted and the cache file is read back in chunks. Any other
// download is written to the cache file and used as it is.

#include <chrono>
#include <memory>
#include <string>

#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_ReadAllBytesAsync.h"
#include "lumoras/LM_ResultLoader.h"

class LM_CacheWrite : public LM_ResultLoader<Bytes, LM_CacheWrite> {
public:
    static std::shared_ptr<LM_CacheWrite> Run(Bytes downloaded, std::string cacheFile, bool recompressed);
    bool canStartRoutine() const override { return true; }
    std::string ToString() const override { return "LM_CacheWrite " + cacheFile; }
    void Update() override;

    std::string cacheFile;

protected:
    void Start() override;

private:
    Bytes downloaded_;
    bool recompressed_ = false;
    std::shared_ptr<LM_ReadAllBytesAsync> read_;
    Bytes readBytes_;
};
