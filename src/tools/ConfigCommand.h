#pragma once
// solitaire-tool config: enciphers or deciphers one service configuration
// file with the game's string cipher (services/StringCipher).
//
//   config encipher IN OUT [--passphrase-file FILE]
//   config decipher IN OUT [--passphrase-file FILE]
//
// IN is read whole; OUT "-" is standard output. The passphrase is the
// build's (SOLITAIRE_CONFIG_PASSPHRASE) unless the first line of FILE gives
// another. encipher insists on a JSON object, so a broken file never ships.
// Returns the exit status: 0 done, 1 failed, 2 bad arguments.

#include <iosfwd>
#include <string>
#include <vector>

class ConfigCommand {
public:
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};
