/*
 * Checks the one-line JSON form of the model's records in both directions. Writing has a fixed key
 * order, so exact texts can be compared and a round trip is proved by writing the record again.
 * Reading merges into an existing record: absent keys and values of the wrong kind keep what was
 * there, and only malformed text is an error.
 */
#include <gtest/gtest.h>

#include "DeskFixture.h"
#include "model/DeskDatahistory.h"
#include "model/GamePlayLvDatas.h"
#include "model/MoveDataList.h"

TEST(JsonForm, RecordsWriteTheirKeysInDeclarationOrderOnOneLine) {
    // Statuses are written as numbers, here 4 for inWaste. Reordering the enum would change the
    // meaning of text that is already stored.
    EXPECT_EQ(ToJsonLine(CardData(5, cardStatus::inWaste, 11, 2)), R"({"ID":5,"status":4,"LocationCode":11,"index":2})");
    MoveData move(CardData(4, cardStatus::topOfPile, 0, 0), CardData(4, cardStatus::topOfPile, 7, 1));
    EXPECT_EQ(ToJsonLine(move), R"({"from":{"ID":4,"status":0,"LocationCode":0,"index":0},)"
                                R"("to":{"ID":4,"status":0,"LocationCode":7,"index":1}})");
    DeskData desk = DeskFrom({"4"}, "", {}, "9");
    EXPECT_EQ(ToJsonLine(desk),
              R"({"Piles":[{"_list":[{"ID":4,"status":0,"LocationCode":0,"index":0}]},{"_list":[]},{"_list":[]},)"
              R"({"_list":[]},{"_list":[]},{"_list":[]},{"_list":[]}],"Waste":[],"Foundations":[{"_list":[]},)"
              R"({"_list":[]},{"_list":[]},{"_list":[]}],"Stock":[{"ID":9,"status":5,"LocationCode":12,"index":0}]})");
    // The float 0.1f has to come out as 0.1 and not with the extra digits of its value as a
    // double, and a whole number keeps its ".0". The default desk writes empty lists, not nulls.
    DeskDatahistory snapshot(DeskData(), 7, 1, 4, -1, {0.1f, 2, 0}, cardStatus::inStock);
    EXPECT_EQ(ToJsonLine(snapshot), R"({"deskData":{"Piles":[],"Waste":[],"Foundations":[],"Stock":[]},"score":7,)"
                                    R"("rerollCount":1,"CardID":4,"ParentID":-1,"LastPos":{"x":0.1,"y":2.0,"z":0.0},)"
                                    R"("ParentStatus":5})");
    MoveDataList line;
    line.SplitChoice = 3;
    EXPECT_EQ(ToJsonLine(line), R"({"_list":[],"SplitChoice":3})");
}

TEST(JsonForm, CatalogueAndDeskRoundTrip) {
    GamePlayLvDatas catalogue;
    catalogue.data.emplace_back("Draw1_7", std::vector<int>{3, 1, 2}, 64,
                                std::vector<MoveData>{MoveData::StockTurn()});
    catalogue.DailyIndex = {0, 0, 1};
    GamePlayLvDatas read;
    ASSERT_TRUE(FromJsonLine(ToJsonLine(catalogue), read));
    EXPECT_EQ(ToJsonLine(read), ToJsonLine(catalogue));
    // A stock turn has to be recognised again after reading.
    EXPECT_TRUE(read.data[0].WinMove[0].IsStockTurn());

    DeskData desk = DeskFrom({"#1 2", "3"}, "5 6", {"0"}, "9 10");
    DeskData back;
    ASSERT_TRUE(FromJsonLine(ToJsonLine(desk), back));
    EXPECT_EQ(ToJsonLine(back), ToJsonLine(desk));
    // Read lists hold their own records.
    back.Piles[0]->_list[0]->ID = 44;
    EXPECT_EQ(desk.Piles[0]->_list[0]->ID, 1);
}

TEST(JsonForm, ReadingFillsAnExistingRecordAndIgnoresTheRest) {
    CardData card(5, cardStatus::inWaste, 11, 2);
    // Only index has a usable value. The unknown key is skipped together with its array, and the
    // text for status and the null for LocationCode leave 4 and 11 in place.
    ASSERT_TRUE(FromJsonLine(R"({"index":7,"unknown":[1,2],"status":"bad","LocationCode":null})", card));
    EXPECT_EQ(card, CardData(5, cardStatus::inWaste, 11, 7));

    DeskDatahistory snapshot;
    snapshot.score = 12;
    // Merging reaches into nested records too: LastPos gets its y, while x and z keep their zeros.
    ASSERT_TRUE(FromJsonLine(R"({"CardID":3,"LastPos":{"y":4}})", snapshot));
    EXPECT_EQ(snapshot.score, 12);
    EXPECT_EQ(snapshot.CardID, 3);
    EXPECT_EQ(snapshot.LastPos, (Vector3{0, 4, 0}));
}

TEST(JsonForm, MalformedTextIsAnErrorAndLeavesTheRecordAlone) {
    // The last text holds a complete object with one brace too many. Its ID of 1 must not reach
    // the card, so nothing may be stored before the whole text has been accepted.
    for (const char* text : {"", "{", R"({"ID":)", "not json", "{\"ID\":1}}"}) {
        CardData card(5, cardStatus::inWaste, 11, 2);
        std::string error;
        EXPECT_FALSE(FromJsonLine(text, card, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(card, CardData(5, cardStatus::inWaste, 11, 2));
    }
    // Wrong shapes are not errors; they keep what was there.
    DeskData desk = DeskFrom({"4"});
    // A number in place of the piles keeps all seven. Waste is a real array, so its length of two
    // is taken, and the null becomes a default card.
    ASSERT_TRUE(FromJsonLine(R"({"Piles":5,"Waste":[null,7]})", desk));
    EXPECT_EQ(desk.Piles.size(), 7u);
    ASSERT_EQ(desk.Waste.size(), 2u);
    EXPECT_EQ(*desk.Waste[0], CardData());
}
