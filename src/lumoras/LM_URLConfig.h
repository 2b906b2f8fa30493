#pragma once
// The library's base paths (LM_CustomURL) once normalised: every path that
// is set ends with "/", so that a path and an id join by concatenation.

#include "lumoras/LM_CustomURL.h"

struct LM_URLConfig : LM_CustomURL {
    bool validated = false;
    static inline bool loggedDefaultWebPath = false;

    template <class V> void Fields(V& v) {
        LM_CustomURL::Fields(v);
        v("validated", validated);
    }

    // Adds the missing trailing "/" to each set path, once.
    void Normalise() {
        if (validated) return;
        for (std::string* path : {&localPath, &webPath, &assetBundlePath, &streamingAssetPath})
            if (!path->empty() && path->back() != '/') *path += '/';
        validated = true;
    }
};
