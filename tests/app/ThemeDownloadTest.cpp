// A theme only the server has, chosen by script: the build's static bundle
// site is served from a temporary folder on 127.0.0.1, the script chooses the
// server-only background and card-face set and waits for them, and the dump
// shows them downloaded and in use. With the server stopped, a second run
// chooses them again and they come from the download cache.

#include "ScriptFixture.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "lumoras/LM_AssetBundleManifest.h"
#include "lumoras/LocalServer.h"

namespace {

// From the boot to the themes screen's card faces, choosing `face`, then
// its backgrounds, choosing `background`; each choice is waited for.
std::string ChooseThemes(int background, int face) {
    return std::string(ToTheBackgrounds) + "press theme-bg-" + std::to_string(background) +
           "\nidle\npress themes-cardface\nwait 1\npress theme-cardface-" + std::to_string(face) + "\nidle\ndump\n";
}

class ThemeDownloadTest : public ScriptTest {
protected:
    ThemeDownloadTest() {
        LM_AssetBundleManifest::manifestDict.clear();
        std::filesystem::copy(SOLITAIRE_TEST_BUNDLES, site.Path(), std::filesystem::copy_options::recursive);
        server.emplace();
        server->server.set_mount_point("/", site.Path());
        options.bundles = server->Url("/");
    }

    // A player with the trophies both server-only themes ask for, showing the packaged ones.
    void WritePlayer() const {
        PlayerStat player;
        player.Trophy = 5;
        std::ofstream(data.Path() + "/player.data") << ToJsonLine(player);
    }

    ~ThemeDownloadTest() override { LM_AssetBundleManifest::manifestDict.clear(); }

    static Json ThemesInUse(int background, int face) {
        return Json{{"background", background}, {"cardFace", face}};
    }

    TempFolder site;
    std::optional<LocalServer> server;
    GameOptions options = FixedOptions();
};

bool Lists(const Json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), Json(name)) != list.end();
}

}  // namespace

TEST_F(ThemeDownloadTest, ServerOnlyThemesDownloadWhenChosenAndServeFromTheCacheOnceTheServerIsGone) {
    WritePlayer();
    Run online = Play(ChooseThemes(1, 1), {1080, 1920}, options);
    ASSERT_TRUE(online.ok) << online.errors;
    ASSERT_EQ(online.dumps.size(), 1u);
    const Json& first = online.dumps[0];
    EXPECT_TRUE(Lists(first["downloaded"], "bg/bg1")) << first["downloaded"];
    EXPECT_TRUE(Lists(first["downloaded"], "cf/cardface1")) << first["downloaded"];
    EXPECT_FALSE(Lists(first["downloaded"], "bg/bg0")) << "a packaged theme is never downloaded";
    EXPECT_EQ(first["themes"], ThemesInUse(1, 1));
    EXPECT_EQ(first["themeLoads"], 0);

    // Another start of the game, with the server gone: nothing loaded is left but the cache.
    server.reset();
    LM_AssetBundleManifest::manifestDict.clear();
    WritePlayer();
    Run offline = Play(ChooseThemes(1, 1), {1080, 1920}, options);
    ASSERT_TRUE(offline.ok) << offline.errors;
    ASSERT_EQ(offline.dumps.size(), 1u);
    EXPECT_EQ(offline.dumps[0]["themes"], ThemesInUse(1, 1));
    EXPECT_TRUE(Lists(offline.dumps[0]["downloaded"], "bg/bg1"));
    EXPECT_TRUE(Lists(offline.dumps[0]["downloaded"], "cf/cardface1"));
}
