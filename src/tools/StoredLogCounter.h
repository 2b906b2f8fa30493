#pragma once
// The number of the next log file kept as "LogCount" in the stored settings
// of the data folder, shared by solitaire-tool and the tool's scene.

#include "tools/SolveTool.h"

class StoredLogCounter : public LogCounter {
public:
    int TakeLogNumber() override;
};
