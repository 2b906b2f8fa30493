#pragma once
// solitaire-tool bundle: packs files into asset bundles in the asset
// library's layout and writes their manifest.
//
//   bundle --out DIR [--platforms P1,P2] [--server-only NAME1,NAME2] NAME=PATH...
//
// Each NAME=PATH makes the bundle NAME ("gamedata/draw1", "bg/bg0",
// "cf/cardface0"): a file becomes its one asset, a folder gives one asset per
// file; an asset is named after its file without the extension and holds the
// file's bytes. Written, for each platform (default: this machine's):
//   DIR/packaged/ab/<hash>       every bundle not named by --server-only, as the
//                                game's packaged resources hold it (scrambled)
//   DIR/packaged/ab/<platform>   the manifest, listing every bundle
//   DIR/packaged/bundles.txt     "<name> <hash>" of each packaged bundle, one a line
//   DIR/server/<sub>/<platform>/<name><ext>   every bundle and the manifest as a
//                                static server hands them out (scrambled and compressed)
// Exit status: 0 done, 1 a file could not be read or written, 2 bad arguments.

#include <iosfwd>
#include <string>
#include <vector>

class BundleTool {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
