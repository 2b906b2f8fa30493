// The theme manager on a real table: buttons made from the catalogues, the
// unlock rules (trophies, advertisements, rating), choices saved in the
// settings record and applied to the table, the chosen button marked, and the
// saved choices restored at boot without sound.

#include <algorithm>
#include <fstream>

#include "engine/TempFolder.h"
#include "engine/core/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "session/PlayerStat.h"
#include "table/TableFixture.h"
#include "table/TouchFxManager.h"
#include "themes/BgButton.h"
#include "themes/BgButtonTemplate.h"
#include "themes/ThemesManager.h"

namespace {
// A sprite without a picture, known by its name alone; the checks compare names to see which
// sprite ended up where.
SpritePtr Named(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

// Items 0..n-1 in order, each with an icon named by its number.
ThemesIconData Catalogue(std::vector<std::int32_t> required) {
    // A requirement of 0 is free, a positive number is a count of trophies and -2 stands for two
    // adverts; RateToUnlock marks the item opened by rating.
    ThemesIconData data;
    data.TrophyRequired = std::move(required);
    data.initOrder();
    std::transform(data.Order.begin(), data.Order.end(), data.Order.begin(), [](int n) { return n + 1; });
    // Counts over the stored list, because required has been moved from and can no longer be
    // relied on.
    for (size_t i = 0; i < data.TrophyRequired.size(); ++i) data.Icon->Add(Named(std::to_string(i)));
    return data;
}

// One dialog as it was shown. An alert leaves no and confirm empty; for a question, a test presses
// the yes button by calling confirm.
struct Dialog {
    std::string text, title, yes, no;
    std::function<void()> confirm;
};

// Links that note sounds ("Sound <name>") and hidden dialogs in calls, the
// dialogs shown and the names given to buttons. There is no rating service,
// and no advert service unless a test says so: then a video's three outcomes
// wait to be called.
class RecordingLinks : public ThemesLinks {
public:
    // Holds sounds and HideDialog in one list, so their order relative to each other can be
    // checked; dialogs shown are kept apart.
    std::vector<std::string> calls;
    std::vector<Dialog> dialogs;
    std::vector<std::string> names;
    bool advertService = false;
    // Empty until a rewarded video has been asked for with advertService set. They stay after a
    // call, so one request can be answered in several ways.
    std::function<void()> reward, error, noReward;

    void PlaySound(const std::string& name) override { calls.push_back("Sound " + name); }
    void ShowAlert(const std::string& text, const std::string& title, const std::string& yes) override {
        dialogs.push_back({text, title, yes, "", nullptr});
    }
    void ShowConfirm(const std::string& text, const std::string& title, const std::string& yes, const std::string& no,
                     std::function<void()> confirm) override {
        dialogs.push_back({text, title, yes, no, std::move(confirm)});
    }
    void HideDialog() override { calls.push_back("HideDialog"); }
    void ShowRewardedVideo(std::function<void()> r, std::function<void()> e, std::function<void()> n) override {
        // Without a service the error callback runs before this function returns, so the failure
        // dialog is there as soon as the test confirms.
        if (!advertService) {
            e();
            return;
        }
        reward = std::move(r);
        error = std::move(e);
        noReward = std::move(n);
    }
    // False tells the manager that no popup could be shown; the callback is dropped and never
    // runs.
    bool ShowRatePopup(std::function<void()>) override { return false; }
    void RegisterButton(const std::string& name, SceneObject*) override { names.push_back(name); }
};
}  // namespace

// Puts a ThemesManager on a real table with small catalogues and recording links. Tests change
// player or the catalogues first and then call Boot, which makes the buttons.
class ThemesTest : public TableTest {
protected:
    ThemesTest() {
        // Redirects the private folder so that the event log read by Events is this test's own;
        // the destructor restores the default paths.
        Paths::SetDataFolder(data.Path());
        SceneObject* screen = SceneObject::Create("Themes");
        themes = screen->AddComponent<ThemesManager>();
        // The manager works on the fixture's record directly, so a test can change trophies or
        // settings and read back what was saved.
        themes->playerStat = &player;
        themes->gameManager = table;
        themes->touchFxManager = table->Parts().GamePlayCanvas->GetComponentInChildren<TouchFxManager>();
        themes->touchFxManager->TouchFx = {Template("Fx1", [](SceneObject&) {}), Template("Fx2", [](SceneObject&) {})};
        // The badge sprites get distinct names, which the lock cases compare with the picture
        // shown on a locked button.
        BgButtonArt art;
        art.trophy = Named("trophy");
        art.watchAd = Named("video");
        art.rate = Named("star");
        themes->buttonTemplate = MakeBgButtonTemplate("ThemeButton", art);
        themes->cardFaceButtonTemplate = MakeBgButtonTemplate("CardFaceButton", art);
        // Each kind of button needs a parent of its own, and all four hang under the one screen
        // object.
        for (SceneObject** content : {&themes->BgContent, &themes->CardBackContent, &themes->CardFaceContent,
                                      &themes->EffectContent})
            *content = SceneObject::Create("content", screen);
        // One background for each way of unlocking, in the order free, ten trophies, two adverts,
        // rating; tests refer to them as 0 to 3.
        themes->bgDatas = Catalogue({0, 10, -2, ThemesIconData::RateToUnlock});
        themes->CardBackDatas = Catalogue({0, 0, 3});
        themes->CardFaceDatas = Catalogue({0, 5});
        themes->EffectDatas = Catalogue({0, 0, 4});
        // The links must be set before Boot, since button names are registered through them while
        // the buttons are made.
        themes->SetLinks(links);
    }
    ~ThemesTest() override { Paths::ResetToDefaults(); }

    // The extra frames let the new buttons refresh before a test looks at them.
    void Boot() {
        themes->LoadThemes();
        Frames(3);
    }
    BgButton& Bg(int id) { return *themes->BgButtons[static_cast<size_t>(id)]; }
    BgButton& Back(int id) { return *themes->CardBackButtons[static_cast<size_t>(id)]; }
    BgButton& Effect(int id) { return *themes->EffectButtons[static_cast<size_t>(id)]; }
    static bool Grey(const BgButton& b) { return b.image->GetColor() == BgButton::GreyColorValue; }
    static bool Marked(const BgButton& b) { return b.CheckMark->ActiveSelf(); }
    // The buttons of a kind whose check mark shows.
    static std::vector<int> MarkedIds(const std::vector<BgButton*>& buttons) {
        // Returns the ids in button order. Comparing the whole list with one id shows both that
        // the right button is marked and that no other is.
        std::vector<int> ids;
        for (const BgButton* b : buttons)
            if (Marked(*b)) ids.push_back(b->ID);
        return ids;
    }
    // Reopening the screen: the buttons are shown again and refresh a frame later.
    void Reopen() {
        themes->Object().SetActive(false);
        Frames(1);
        themes->Object().SetActive(true);
        Frames(2);
    }
    // Matches the whole entry, so a sound whose name merely begins with this one is not counted.
    size_t Sounds(const std::string& name) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), "Sound " + name)); }
    std::vector<std::string> Events() const {
        // One string per line of the log. If nothing has been logged the file does not exist, the
        // loop reads nothing and the list is empty.
        std::vector<std::string> events;
        std::ifstream log(data.Path() + "/events.log");
        for (std::string line; std::getline(log, line);) events.push_back(line);
        return events;
    }

    TempFolder data;
    PlayerStat player = PlayerStat::FirstStart();
    ThemesManager* themes = nullptr;
    RecordingLinks links;
    // Short names for the lists inside links; they must be declared after it, because they bind to
    // its members.
    std::vector<std::string>& calls = links.calls;
    std::vector<Dialog>& dialogs = links.dialogs;
    std::vector<std::string>& names = links.names;
};

TEST_F(ThemesTest, BootMakesOneNamedButtonPerItemInOrder) {
    Boot();
    EXPECT_EQ(themes->BgButtons.size(), 4u);
    EXPECT_EQ(themes->CardBackButtons.size(), 3u);
    EXPECT_EQ(themes->CardFaceButtons.size(), 2u);
    EXPECT_EQ(themes->EffectButtons.size(), 3u);
    // Names are registered kind by kind, backgrounds first and effects last, so front and back
    // show the order in which the kinds are made.
    EXPECT_EQ(names.front(), "theme-bg-0");
    EXPECT_NE(std::find(names.begin(), names.end(), "theme-cardface-1"), names.end());
    EXPECT_EQ(names.back(), "theme-effect-2");
    EXPECT_EQ(Bg(3).TrophyRequire, ThemesIconData::RateToUnlock);
    EXPECT_EQ(Back(2).image->GetSprite()->name, "2");
}

// One state of the player and the look it must give a background button. Text and badge matter
// only where grey is true.
struct LockCase {
    const char* name;
    int id;
    int trophies;
    std::vector<int> unlocked;
    bool grey;
    std::string text;
    const char* badge;
};

class ThemesLockTest : public ThemesTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ThemesLockTest, BadgeAndTintFollowTheCondition) {
    const LockCase& c = GetParam();
    // Set before Boot, so the buttons are made with the condition already in place.
    player.Trophy = c.trophies;
    player.AnimatedBgUnlock = c.unlocked;
    Boot();
    const BgButton& b = Bg(c.id);
    EXPECT_EQ(Grey(b), c.grey);
    EXPECT_EQ(b.Trophy->ActiveSelf(), c.grey);
    // An open item shows no badge, so its text and picture have nothing to be compared with.
    if (!c.grey) return;
    EXPECT_EQ(b.TrophyText->GetText(), c.text);
    EXPECT_EQ(b.TrophyImage->GetSprite()->name, c.badge);
}

// The cases also keep the conditions apart: 50 trophies open neither the advert item nor the
// rating item, and an unlocked item 2 does not open item 3. An id in the unlocked list is enough
// even with no trophies.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ThemesLockTest,
    ::testing::Values(LockCase{"Free", 0, 0, {}, false, "", ""},
                      LockCase{"NineOfTenTrophies", 1, 9, {}, true, "9/10", "trophy"},
                      LockCase{"TenOfTenTrophies", 1, 10, {}, false, "", ""},
                      LockCase{"AdvertsNotWatched", 2, 50, {}, true, "", "video"},
                      LockCase{"AdvertsWatched", 2, 0, {2}, false, "", ""},
                      LockCase{"NotRated", 3, 50, {2}, true, "", "star"},
                      LockCase{"Rated", 3, 0, {3}, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemesTest, TooFewTrophiesAnswersWithTheDailyHintUntilADailyWin) {
    player.Trophy = 9;
    Boot();
    // One trophy short of ten, the press must bring a hint and leave background 0 marked.
    Bg(1).Clicked();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, BgButton::DailyHint);
    EXPECT_EQ(dialogs[0].title, "Alert");
    EXPECT_EQ(dialogs[0].yes, "Ok");
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{0});

    player.Trophy = 10;
    // Changing the record does not touch the buttons by itself; they read the condition again when
    // the screen is shown.
    Reopen();
    EXPECT_FALSE(Grey(Bg(1)));
    Bg(1).Clicked();
    Frames(2);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{1});
    // One in all: the accepted press made it, and the refused one before it was silent.
    EXPECT_EQ(Sounds("Toggle"), 1u);
}

TEST_F(ThemesTest, AdvertItemAsksFirstAndFailsPolitelyWithoutAnAdvertService) {
    Boot();
    Bg(2).Clicked();
    ASSERT_EQ(dialogs.size(), 1u);
    // The 2 comes from the requirement of -2, and the closing space belongs to the text.
    EXPECT_EQ(dialogs[0].text, "Do you want to watch 2 Ads and unlock this background? ");
    EXPECT_EQ(dialogs[0].title, "Notification");
    EXPECT_EQ(dialogs[0].yes, "CONFIRM");
    EXPECT_EQ(dialogs[0].no, "CANCEL");
    EXPECT_EQ(Sounds("Button"), 1u);
    dialogs[0].confirm();
    // calls[0] is the button sound of the press, so the question is hidden as the first act after
    // confirming.
    EXPECT_EQ(calls[1], "HideDialog");
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, ThemesManager::AdFailedText);
    EXPECT_EQ(dialogs[1].title, "Notification");
    EXPECT_EQ(dialogs[1].yes, "CONFIRM");
    // A failed video must leave no trace: nothing saved, the button still grey and the old choice
    // marked.
    EXPECT_TRUE(player.AnimatedBgUnlock.empty());
    EXPECT_TRUE(Grey(Bg(2)));
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{0});
}

TEST_F(ThemesTest, AdvertOutcomesUnlockOnlyOnAReward) {
    links.advertService = true;
    // References to the callbacks in links; they can be called only after confirm has handed them
    // over.
    std::function<void()>& reward = links.reward;
    std::function<void()>& error = links.error;
    std::function<void()>& none = links.noReward;
    Boot();
    Bg(2).Clicked();
    dialogs.back().confirm();
    // A video closed without a reward is passed over in silence, unlike an error, which adds a
    // dialog.
    none();
    EXPECT_TRUE(player.AnimatedBgUnlock.empty());
    EXPECT_EQ(dialogs.size(), 1u);
    error();
    EXPECT_EQ(dialogs.back().text, ThemesManager::AdFailedText);
    EXPECT_TRUE(player.AnimatedBgUnlock.empty());

    // One call of the reward callback is enough. It saves the unlock, clears the badge and chooses
    // the background at once, without waiting for a frame.
    reward();
    EXPECT_EQ(player.AnimatedBgUnlock, std::vector<int>{2});
    EXPECT_FALSE(Grey(Bg(2)));
    EXPECT_FALSE(Bg(2).Trophy->ActiveSelf());
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{2});
    // Unlocked now: a press chooses it without a dialog.
    const size_t shown = dialogs.size();
    Bg(2).Clicked();
    EXPECT_EQ(dialogs.size(), shown);
}

TEST_F(ThemesTest, RatingItemWithoutARatingServiceShowsTheFailureDialog) {
    Boot();
    Bg(3).Clicked();
    EXPECT_EQ(Sounds("Button"), 1u);
    ASSERT_EQ(dialogs.size(), 1u);
    // The rating popup is refused by the links, and the player sees the same text as for a failed
    // advert.
    EXPECT_EQ(dialogs[0].text, ThemesManager::AdFailedText);
    EXPECT_TRUE(player.AnimatedBgUnlock.empty());
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    // The press is logged although it led nowhere, and it is the last line written.
    EXPECT_NE(events.back().find(R"("condition_type":"bg_3click")"), std::string::npos);
}

TEST_F(ThemesTest, RatingRewardUnlocksChoosesAndReportsOnce) {
    Boot();
    themes->UnlockRatingBgReward(true);
    // The second call must change nothing: one entry in the unlocked list and one bg_choice event
    // are expected below.
    themes->UnlockRatingBgReward(false);
    Frames(2);
    EXPECT_EQ(player.AnimatedBgUnlock, std::vector<int>{3});
    EXPECT_FALSE(Grey(Bg(3)));
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{3});
    // The choice came from a reward and not from a press, so the toggle sound stays out.
    EXPECT_EQ(Sounds("Toggle"), 0u);
    const auto events = Events();
    // The quotes are part of the search, so only the complete word bg_choice counts.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.find("\"bg_choice\"") != std::string::npos; }),
              1);
}

TEST_F(ThemesTest, CardBackChoiceIsSavedAppliedAndMarkedOnce) {
    Boot();
    // Card 8 lies face down, so its view is one that really shows the back being changed.
    Show(DeskFrom({"#8 12"}));
    Back(1).Clicked();
    Frames(2);
    // The choice has to reach three places: the saved setting, the table's current back and the
    // views of the cards already dealt.
    EXPECT_EQ(player.setting.CardBackIndex, 1);
    EXPECT_EQ(table->CardBack()->name, "1");
    EXPECT_EQ(View(8)->backTexture->name, "1");
    EXPECT_EQ(MarkedIds(themes->CardBackButtons), std::vector<int>{1});
    EXPECT_EQ(Sounds("Toggle"), 1u);
    // The current back again: nothing at all.
    Back(1).Clicked();
    Frames(2);
    EXPECT_EQ(Sounds("Toggle"), 1u);
}

TEST_F(ThemesTest, EffectChoiceSetsTheTouchEffectAndRepeatsOnlyTheReport) {
    Boot();
    Effect(1).Clicked();
    Frames(2);
    EXPECT_EQ(player.setting.EffectIndex, 1);
    EXPECT_TRUE(themes->touchFxManager->currentPoolIdentifier.has_value());
    Effect(1).Clicked();
    Frames(2);
    // Unlike a card back, an effect pressed again plays its sound a second time, while the mark
    // stays on a single button.
    EXPECT_EQ(Sounds("Toggle"), 2u);
    EXPECT_EQ(MarkedIds(themes->EffectButtons), std::vector<int>{1});
    // Locked by trophies: refused, the choice stays.
    Effect(2).Clicked();
    // Effect 2 asks for four trophies, which a first start does not have.
    EXPECT_EQ(player.setting.EffectIndex, 1);
}

TEST_F(ThemesTest, BootRestoresTheSavedChoicesSilently) {
    // Five trophies cover card back 2, which needs three, and card face 1, which needs five.
    // Background 1 needs ten and is still marked below, so a saved choice is restored without
    // testing its condition again.
    player.Trophy = 5;
    player.setting.CardBackIndex = 2;
    player.setting.EffectIndex = 1;
    player.setting.BgThemesIndex = 1;
    player.setting.CardFaceIndex = 1;
    Boot();
    EXPECT_EQ(table->CardBack()->name, "2");
    EXPECT_TRUE(themes->touchFxManager->currentPoolIdentifier.has_value());
    EXPECT_EQ(MarkedIds(themes->CardBackButtons), std::vector<int>{2});
    EXPECT_EQ(MarkedIds(themes->EffectButtons), std::vector<int>{1});
    EXPECT_EQ(MarkedIds(themes->BgButtons), std::vector<int>{1});
    EXPECT_EQ(MarkedIds(themes->CardFaceButtons), std::vector<int>{1});
    // Restoring must not look like a press: no sound, no hidden dialog and no event.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Events().empty());
}

TEST_F(ThemesTest, LoadedBackgroundAndFacesAreStoredWhenHandedOver) {
    Boot();
    // Called directly, as the theme loader would once the picture is ready. The index is saved at
    // this point, without regard to the lock on item 2.
    themes->ChangeBG(Named("bg2"), 2);
    EXPECT_EQ(player.setting.BgThemesIndex, 2);
    SpriteAtlas faces("cardface1");
    // Each face is named by its card ID, so the check on card 51 shows that the last card received
    // its own picture.
    for (int id = 0; id < 52; ++id) faces.Add(Named(std::to_string(id)));
    themes->ChangeCardFace(faces, 1);
    EXPECT_EQ(player.setting.CardFaceIndex, 1);
    EXPECT_EQ(View(51)->frontTexture->name, "51");
}

// While the screen is hidden no icon is read; its first opening reads each
// icon once at its box size, and only the table's card back is read whole at boot.
TEST_F(ThemesTest, IconsAreReadAtTheirBoxSizeWhenTheScreenFirstOpens) {
    // Each entry holds kind, id and size, such as "back1 0x0", where 0x0 asks for the whole
    // picture.
    std::vector<std::string> reads;
    auto reader = [&reads](const std::string& kind) {
        // The inner function keeps its own copy of kind, since the parameter is gone once reader
        // returns; reads is shared by reference.
        return [&reads, kind](int id, PictureSize size) {
            reads.push_back(kind + std::to_string(id) + " " + std::to_string(size.width) + "x" +
                            std::to_string(size.height));
            return Named(std::to_string(id));
        };
    };
    // An empty atlas takes away the ready-made icons, so the pictures have to come through
    // loadPicture. Faces and effects keep theirs and therefore add no reads.
    themes->bgDatas.Icon = std::make_shared<SpriteAtlas>();
    themes->bgDatas.loadPicture = reader("bg");
    themes->CardBackDatas.Icon = std::make_shared<SpriteAtlas>();
    themes->CardBackDatas.loadPicture = reader("back");
    // The pages hang under the hidden screen; the manager itself works while it is hidden.
    for (SceneObject* page : {themes->BgContent, themes->CardBackContent}) page->SetActive(false);
    player.setting.CardBackIndex = 1;
    Boot();
    EXPECT_EQ(reads, std::vector<std::string>{"back1 0x0"}) << "the table's back, whole; no icon";

    // Drops the read made at boot, so the list below holds only what opening the pages caused.
    reads.clear();
    for (SceneObject* page : {themes->BgContent, themes->CardBackContent}) page->SetActive(true);
    Frames(2);
    // The expected size is taken from a button's own box, cut to whole numbers, so the test does
    // not depend on the template's measures.
    const std::string box = std::to_string(int(Bg(0).iconBox.x)) + "x" + std::to_string(int(Bg(0).iconBox.y));
    // Card back 1 is read again here: the whole picture read for the table does not serve as its
    // icon.
    EXPECT_EQ(reads, (std::vector<std::string>{"bg0 " + box, "bg1 " + box, "bg2 " + box, "bg3 " + box,
                                               "back0 " + box, "back1 " + box, "back2 " + box}));
    EXPECT_EQ(Bg(2).image->GetSprite()->name, "2");
    reads.clear();
    Reopen();
    EXPECT_TRUE(reads.empty()) << "icons are read once";
}
