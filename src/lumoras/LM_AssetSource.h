#pragma once
// One asset of an opened bundle, read part by part when and as far as it is
// needed: what a large asset (a deal catalogue) is loaded as, so that its
// bytes stay in the bundle's file instead of in memory. It keeps the bundle's
// index alive.
//
//     auto request = Lumoras::Load_AssetBundle<LM_AssetSourcePtr>("gamedata/draw1");
//     ...
//     std::string part;
//     request->dataT->Read(offset, length, part);

#include <cstdint>
#include <memory>
#include <string>

#include "lumoras/AssetBundle.h"

class LM_AssetSource {
public:
    LM_AssetSource(AssetBundlePtr bundle, std::size_t index) : bundle_(std::move(bundle)), index_(index) {}

    const std::string& Name() const { return Asset().name; }
    std::uint64_t Size() const { return Asset().size; }
    // Length bytes from offset (fewer at the end); false when they cannot be read.
    bool Read(std::uint64_t offset, std::uint64_t length, std::string& out) const {
        return bundle_->ReadPart(Asset(), offset, length, out);
    }

private:
    const AssetBundle::Asset& Asset() const { return bundle_->assets[index_]; }

    AssetBundlePtr bundle_;
    std::size_t index_;
};

using LM_AssetSourcePtr = std::shared_ptr<const LM_AssetSource>;
