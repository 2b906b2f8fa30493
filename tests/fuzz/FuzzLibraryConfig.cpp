// The asset library's configuration record read from JSON, with its base
// paths normalised as the entry point does. Normalising twice changes
// nothing, and a written configuration reads back the same.

#include "FuzzTarget.h"
#include "base/JsonRecord.h"
#include "lumoras/LM_Config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LM_Config config;
    if (!FromJsonLine(FuzzText(data, size), config)) return 0;
    if (config.urlConfig) {
        config.urlConfig->validated = false;
        config.urlConfig->Normalise();
        const std::string once = ToJsonLine(*config.urlConfig);
        config.urlConfig->validated = false;
        config.urlConfig->Normalise();
        FuzzExpect(ToJsonLine(*config.urlConfig) == once, "normalising twice to change nothing");
    }
    const std::string written = ToJsonLine(config);
    LM_Config again;
    FuzzExpect(FromJsonLine(written, again) && ToJsonLine(again) == written, "a written configuration to read back");
    return 0;
}
