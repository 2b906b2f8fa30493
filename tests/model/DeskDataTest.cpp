/*
 * Checks who owns the card records of a desk. Its lists hold shared pointers, so _copy leaves two
 * desks with the same cards, while the copy constructor, assignment and a history snapshot create
 * new ones. The other tests cover the shape that Makenew builds and the lookups that depend on it.
 */
#include <gtest/gtest.h>

#include "DeskFixture.h"
#include "model/DeskData.h"
#include "model/DeskDatahistory.h"

TEST(DeskData, MakenewOnAFullDeskLeavesSevenEmptyPilesAndFourFoundations) {
    DeskData desk = DeskFrom({"#1 2", "3"}, "5", {"0"}, "9 10");
    desk.Makenew();
    // The second call shows that the lists are replaced and not appended to, which would leave
    // fourteen piles.
    desk.Makenew();
    ASSERT_EQ(desk.Piles.size(), 7u);
    ASSERT_EQ(desk.Foundations.size(), 4u);
    for (auto& p : desk.Piles) EXPECT_TRUE(p->_list.empty());
    for (auto& f : desk.Foundations) EXPECT_TRUE(f->_list.empty());
    EXPECT_TRUE(desk.Waste.empty());
    EXPECT_TRUE(desk.Stock.empty());
}

TEST(DeskData, ShallowCopySharesCardRecordsButDeepCopyDoesNot) {
    DeskData source = DeskFrom({"#1 2"}, "5", {"0"}, "9");

    DeskData shallow;
    shallow._copy(source);
    shallow.Piles[0]->_list[0]->status = cardStatus::topOfPile;
    shallow.Waste[0]->index = 42;
    EXPECT_EQ(source.Piles[0]->_list[0]->status, cardStatus::topOfPile);
    EXPECT_EQ(source.Waste[0]->index, 42);
    // The outer lists are new: adding to one desk's waste leaves the other's alone.
    shallow.Waste.push_back(std::make_shared<CardData>(7, cardStatus::inWaste, 11, 1));
    EXPECT_EQ(source.Waste.size(), 1u);

    DeskData deep(source);
    // Card 0 was already changed through the shallow copy, so this writes to card 1, whose status
    // in the source is still the one DeskFrom gave it.
    deep.Piles[0]->_list[1]->status = cardStatus::unshowedInPlie;
    deep.Stock[0]->ID = 50;
    EXPECT_EQ(source.Piles[0]->_list[1]->status, cardStatus::topOfPile);
    EXPECT_EQ(source.Stock[0]->ID, 9);

    DeskData assigned;
    // Assigning to an existing desk does not go through the copy constructor, so its depth is
    // tested separately.
    assigned = source;
    assigned.Foundations[0]->_list[0]->ID = 3;
    EXPECT_EQ(source.Foundations[0]->_list[0]->ID, 0);
}

TEST(DeskData, HistorySnapshotIsADeepCopyWithItsDefaults) {
    DeskDatahistory empty;
    EXPECT_EQ(empty.CardID, -1);
    EXPECT_EQ(empty.ParentID, -1);
    EXPECT_EQ(empty.ParentStatus, cardStatus::inFoundation);
    EXPECT_EQ(empty.score, 0);

    DeskData desk = DeskFrom({"4"});
    DeskDatahistory snapshot(desk, 10, 1, 4, -1, {1, 2, 0}, cardStatus::inStock);
    // Changed after the snapshot was taken. If the card were shared, the stored step would change
    // along with the live desk.
    desk.Piles[0]->_list[0]->ID = 8;
    EXPECT_EQ(snapshot.deskData.Piles[0]->_list[0]->ID, 4);
}

TEST(DeskData, CardAtAndHasShapeRejectWhatIsNotThere) {
    DeskData desk = DeskFrom({"4"}, "6");
    EXPECT_EQ(desk.CardAt(0, 0)->ID, 4);
    // Location codes run from 0 to 6 for piles, 7 to 10 for foundations, then 11 for the waste and
    // 12 for the stock, so 13 is the first one that names nothing.
    EXPECT_EQ(desk.CardAt(11, 0)->ID, 6);
    EXPECT_EQ(desk.CardAt(0, 1), nullptr);
    EXPECT_EQ(desk.CardAt(13, 0), nullptr);
    EXPECT_EQ(desk.CardAt(-1, 0), nullptr);
    EXPECT_TRUE(desk.HasShape());
    desk.Piles.pop_back();
    EXPECT_FALSE(desk.HasShape());
    // A default desk has no piles or foundations until Makenew is called.
    EXPECT_FALSE(DeskData().HasShape());
}
