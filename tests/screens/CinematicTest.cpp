// Index: the curve, the choice of cinematic, the win sequence ending in the
// result screen, the next deal ending a cinematic.

#include "ScreensFixture.h"
#include "engine/ui/Image.h"
#include "screens/CinematicTool.h"
#include "screens/CurvePath.h"

TEST(CurvePath, WalksByLengthAndClosesOnItsStart) {
    // The segments are 10 and 30 long, 40 together. A quarter is 10 along, exactly the corner; a
    // half is 20 along, so 10 up the second segment. Equal time per segment would put the corner
    // at a half.
    CurvePath line({{0, 0, 0}, {10, 0, 0}, {10, 30, 0}});
    EXPECT_EQ(line.At(0.25f), (Vector3{10, 0, 0}));
    EXPECT_EQ(line.At(0.5f), (Vector3{10, 10, 0}));
    EXPECT_EQ(line.At(2), (Vector3{10, 30, 0})) << "clamped";
    // Closing adds the side from the last point back to the first, so the length is 4 instead of
    // 3.
    CurvePath square({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
    EXPECT_FLOAT_EQ(square.Length(), 4);
    EXPECT_EQ(square.At(1), (Vector3{0, 0, 0}));
}

// A table stand-in: 52 cards with images lying on four foundations of one suit each.
class CinematicTest : public ScreensTest {
protected:
    void SetUpTable() {
        SceneObject* holder = SceneObject::Create("Cinematic");
        session.stage.holder = holder;
        session.stage.foundations.assign(4, {});
        // The remainder by 4 is the foundation, 13 cards each, at x = -300, -150, 0 and 150. Cards
        // and images are pushed in id order, so that an id is also their index.
        for (int id = 0; id < 52; ++id) {
            SceneObject* card = SceneObject::Create("Card " + std::to_string(id), holder);
            card->GetTransform().SetLocalPosition({-300.0f + 150 * static_cast<float>(id % 4), 700, 0});
            session.stage.cards.push_back(card);
            session.stage.images.push_back(card->AddComponent<Image>());
            session.stage.foundations[static_cast<size_t>(id % 4)].push_back(id);
        }
        session.stage.showFace = [this](int id, bool face) { faces[static_cast<size_t>(id)] = face; };
        // Keeps the handler the cinematic registers, so that a test can call it in place of the
        // next deal.
        session.stage.setEndHandler = [this](std::function<void()> handler) { endOfCinematic = std::move(handler); };
    }
    CinematicTool& Tool() { return *ui->Parts().cinematic; }
    // In order: moves, score, total and seconds.
    void Win() { session.winHook(90, 500, 1200, 75); }
    bool ResultShown() { return ui->Screen(GameScreen::Result)->ActiveSelf(); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

    std::vector<bool> faces = std::vector<bool>(52, false);
    std::function<void()> endOfCinematic;
};

TEST_F(CinematicTest, TheTestFieldPicksTheCinematicOtherwiseItIsRandom) {
    Build();
    Tool().test = "3";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tool().ChooseCinematic(), 3);
    Tool().test = "";
    std::vector<bool> seen(CinematicTool::CinematicCount, false);
    // 12 is out of range below, so there are at most 12 kinds; 400 even draws practically cannot
    // miss one.
    for (int i = 0; i < 400; ++i) seen[static_cast<size_t>(Tool().ChooseCinematic())] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), CinematicTool::CinematicCount);
    Tool().test = "12";
    EXPECT_LT(Tool().ChooseCinematic(), CinematicTool::CinematicCount) << "out of range falls back to random";
}

TEST_F(CinematicTest, WithoutATableTheResultScreenShowsAtOnce) {
    Build();
    Win();
    Frames(1);
    EXPECT_TRUE(ResultShown());
}

TEST_F(CinematicTest, TheClassicCascadeBlocksInputThenShowsTheResultAfterFourSeconds) {
    SetUpTable();
    Build();
    Tool().test = "1";
    Win();
    Frames(2);
    EXPECT_TRUE(ui->InputBlocked());
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(session.stage.cards[0]->Parent(), session.stage.holder);
    EXPECT_TRUE(faces[51]) << "the cards dance face up";
    // Longer than the cascade's four seconds, which leaves time for the result screen to open.
    Seconds(4.2f);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(ui->InputBlocked()) << "the result screen frees the input";
    EXPECT_EQ(ui->OpenScreens(), std::vector<std::string>{"Result"});
}

TEST_F(CinematicTest, TheNextDealStopsTheLineProcessionAndRestoresTheCards) {
    SetUpTable();
    Build();
    Tool().test = "2";
    Win();
    Seconds(6);
    ASSERT_TRUE(Tool().Playing()) << "the procession never ends by itself";
    ASSERT_TRUE(endOfCinematic);
    // Stands for the next deal, which has to stop the movement and give the cards back as they
    // were.
    endOfCinematic();
    EXPECT_FALSE(Tool().Playing());
    // Read after the stop, so a tween left running would show as a difference 30 frames later.
    const Vector3 stopped = session.stage.cards[7]->GetTransform().LocalPosition();
    Frames(30);
    EXPECT_EQ(session.stage.cards[7]->GetTransform().LocalPosition(), stopped) << "nothing moves any more";
    for (Image* image : session.stage.images) EXPECT_FLOAT_EQ(image->Alpha(), 1);
}

TEST_F(CinematicTest, TheCircleRunsToItsEndWithTheCardsFaceDown) {
    SetUpTable();
    Build();
    Tool().test = "0";
    Win();
    Seconds(6);
    EXPECT_TRUE(ResultShown());
    EXPECT_FALSE(Tool().Playing());
    // The record starts as false for each card, so 0 means that none was left face up.
    EXPECT_EQ(std::count(faces.begin(), faces.end(), true), 0);
}
