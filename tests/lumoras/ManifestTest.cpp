// The manifest record read from text: what it lists, and text that is no
// manifest (bad JSON or a field of the wrong type) giving nothing, never an
// exception.

#include <gtest/gtest.h>

#include "lumoras/AssetBundleManifest.h"

namespace {
// 32 hex digits in mixed case, so the first test can show that a hash is printed in lower case.
const std::string Hash = "0123456789abcdef0123456789ABCDEF";
}

TEST(AssetBundleManifest, ReadsNamesHashesAndDependencies) {
    // Names become lower case when read, and lookups ignore case, so "BG/bg1" is listed as
    // "bg/bg1" and found as "bg/BG1". The second bundle has no dependencies field, which is
    // allowed.
    const auto manifest = AssetBundleManifest::FromJson(
        R"({"bundles":[{"name":"BG/bg1","hash":")" + Hash + R"(","dependencies":["common"]},)"
        R"({"name":"common","hash":")" + Hash + R"("}]})");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"bg/bg1", "common"}));
    EXPECT_EQ(manifest->GetAssetBundleHash("bg/BG1").ToString(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(manifest->GetAllDependencies("bg/bg1"), (std::vector<std::string>{"common"}));
}

TEST(AssetBundleManifest, AFieldOfTheWrongTypeGivesNoManifest) {
    const std::string h = "\"" + Hash + "\"";
    // Apart from the last text, which is cut off, each is valid JSON with one thing wrong. The
    // entry with a name alone shows that the hash is required.
    const std::string texts[] = {
        R"({"bundles":[{"name":"bg","hash":5}]})",
        R"({"bundles":[{"name":"bg","hash":null}]})",
        R"({"bundles":[{"name":"bg","hash":["a"]}]})",
        R"({"bundles":[{"name":7,"hash":)" + h + "}]}",
        R"({"bundles":[{"name":"bg","hash":)" + h + R"(,"dependencies":{"a":"b"}}]})",
        R"({"bundles":[{"name":"bg","hash":)" + h + R"(,"dependencies":"common"}]})",
        R"({"bundles":[{"name":"bg","hash":)" + h + R"(,"dependencies":[1]}]})",
        R"({"bundles":[{"name":"bg"}]})",
        R"({"bundles":[{"name":"bg","hash":"not hex"}]})",
        R"({"bundles":{"name":"bg"}})",
        R"({"bundles":[3]})",
        R"([])",
        R"({"bundles":[)",
    };
    for (const std::string& text : texts) {
        // Declared outside the macro so that the pointer can be checked after the call. Null is
        // the only sign of a refused text.
        std::shared_ptr<AssetBundleManifest> manifest;
        EXPECT_NO_THROW(manifest = AssetBundleManifest::FromJson(text)) << text;
        EXPECT_FALSE(manifest) << text;
    }
}
