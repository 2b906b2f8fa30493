// The remote configuration: the first byte picks the document fetched from
// the game's server (even) or the cache line kept in the data folder (odd).
// Whatever is taken writes a cache line that reads back the same.

#include "FuzzTarget.h"
#include "services/RemoteConfigValues.h"

namespace {
void ExpectLineReadsBack(const RemoteConfigValues& values) {
    const std::string line = values.ToLine();
    RemoteConfigValues again;
    FuzzExpect(again.FromLine(line) && again.ToLine() == line, "a written cache line to read back the same");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text = FuzzText(data + 1, size - 1);
    RemoteConfigValues values;
    if (data[0] % 2 == 0) {
        std::string error;
        auto document = RemoteConfigValues::ParseDocument(text, &error);
        FuzzExpect(document.has_value() || !error.empty(), "a refused document to say why");
        if (!document) return 0;
        values.fetched = std::move(*document);
        values.hasFetched = true;
        values.Activate();
    } else if (!values.FromLine(text)) {
        return 0;
    }
    for (const auto& [key, value] : values.active) values.GetLong(key);
    ExpectLineReadsBack(values);
    return 0;
}
