#pragma once
// Reads a whole file in chunks of at most 2 MiB per frame, so that large
// cache files do not stall a frame. At most five reads run at once.

#include <fstream>
#include <memory>
#include <string>

#include "lumoras/LM_AssetT.h"
#include "lumoras/LM_ResultLoader.h"

class LM_ReadAllBytesAsync : public LM_ResultLoader<Bytes, LM_ReadAllBytesAsync> {
public:
    static constexpr std::int32_t ChunkSize = 2097152;

    // Registers onComplete and starts at once; an empty path is logged and
    // gives nothing.
    static std::shared_ptr<LM_ReadAllBytesAsync> Run(const std::string& path,
                                                     LM_Event<const Bytes&>::Function onComplete);
    std::string ToString() const override { return "LM_ReadAllBytesAsync " + path; }
    void Update() override;

    std::string path;
    std::int32_t offset = 0;
    std::int32_t length = 0;
    std::ifstream stream;

protected:
    void Start() override;
};
