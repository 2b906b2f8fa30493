#pragma once
// Builds the themes screen (an overlay screen on the screens canvas) with its
// theme manager, and opens it from the settings screen ("themes" there).
//
//     ThemesManager* themes = BuildThemesScreen(ui, screensCanvas, {table, loader, &player, background});
//
// Four tabs ("themes-cardface", "themes-background", "themes-cardback",
// "themes-effect") over four swiped pages of item buttons ("theme-bg-<n>",
// ...), a close button "themes-close". The catalogues and their icons come
// from the packaged resources; the two touch effects are given to the
// table's touch-effect manager. The buttons themselves are made when the
// manager loads the themes at boot (LoadThemes). The caller gives the
// manager its links (ThemesManager::SetLinks) before the first frame.

class GameManager;
class Image;
class LoadAssetBundles;
class SceneObject;
class ThemesManager;
class UIManager;
struct PlayerStat;

struct ThemesScreenSetup {
    GameManager* table = nullptr;
    LoadAssetBundles* loader = nullptr;
    PlayerStat* player = nullptr;
    Image* background = nullptr;  // the picture behind the table
};

ThemesManager* BuildThemesScreen(UIManager* ui, SceneObject* canvas, const ThemesScreenSetup& setup);
