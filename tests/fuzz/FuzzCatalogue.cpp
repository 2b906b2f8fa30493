// The deal catalogue readers over the compact and the JSON form: the game's
// compact catalogue (each entry decoded when a deal is picked) and the
// tool's whole-file reader. Both must agree on what they accept.

#include "FuzzTarget.h"
#include "model/CatalogueFile.h"
#include "model/CompactCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = FuzzText(data, size);
    CompactCatalogue game;
    std::string gameError;
    const bool packed = CompactCatalogue::Parse(bytes, game, &gameError);
    FuzzExpect(packed || !gameError.empty(), "a refused catalogue to say why");
    for (std::size_t i = 0; i < game.size(); ++i) FuzzExpect(game.Entry(i).has_value(), "every indexed entry to decode");

    GamePlayLvDatas tool;
    std::string toolError;
    const bool read = CatalogueFile::Parse(bytes, tool, &toolError);
    FuzzExpect(read || !toolError.empty(), "a refused catalogue to say why");
    if (packed && read) FuzzExpect(tool.data.size() == game.size(), "both readers to find the same entries");
    return 0;
}
