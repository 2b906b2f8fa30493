// The JSON record reader (engine/core/JsonRecord.h) over the records read
// from outside: the first byte picks the record, the rest is its JSON line.
// Reading must take any value of any type, and a record written out must
// read back to the same line.

#include "FuzzTarget.h"
#include "base/JsonRecord.h"
#include "model/CurrentGameState.h"
#include "model/DeskData.h"
#include "model/GamePlayLvData.h"
#include "model/MoveData.h"
#include "session/PlayerStat.h"

namespace {
template <class Record> void ReadAndWrite(const std::string& line) {
    Record record;
    if (!FromJsonLine(line, record)) return;
    const std::string written = ToJsonLine(record);
    Record again;
    FuzzExpect(FromJsonLine(written, again), "a written record to parse");
    FuzzExpect(ToJsonLine(again) == written, "a written record to read back the same");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string line = FuzzText(data + 1, size - 1);
    switch (data[0] % 6) {
        case 0: ReadAndWrite<CardData>(line); break;
        case 1: ReadAndWrite<DeskData>(line); break;
        case 2: ReadAndWrite<MoveData>(line); break;
        case 3: ReadAndWrite<GamePlayLvData>(line); break;
        case 4: ReadAndWrite<PlayerStat>(line); break;
        default: ReadAndWrite<CurrentGameState>(line); break;
    }
    return 0;
}
