/*
 * Runs GridLayout on small trees and reads back where the children end up. Positions are written
 * during a frame, so each test sets up the tree, runs a frame and then looks. The layout acts when
 * a child or a setting has changed and otherwise leaves its children alone.
 */
#include "engine/ui/GridLayout.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

TEST_F(EngineTest, NewChildIsPlacedByThePaddingOneFrameLater) {
    SceneObject* card = SceneObject::Create("card");
    card->GetTransform().SetSize({270, 399});
    auto* layout = card->AddComponent<GridLayout>();
    layout->SetCellSize({270, 399});
    layout->SetPadding(0, 120);
    engine.RunFrame();

    SceneObject* next = SceneObject::Create("next", card);
    // The frame replaces x and y with the layout's own values but keeps z, so a child's depth
    // survives.
    next->GetTransform().SetLocalPosition({9, 9, 3});
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().y, 9);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().x, 0);
    // The cell is as large as the card, so the child's offset is the padding alone; y points up,
    // so 120 from the top is -120.
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().y, -120);
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().z, 3);

    layout->SetPadding(100, 0);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(next->GetTransform().LocalPosition().y, 0);
}

TEST_F(EngineTest, LayoutLeavesAMovedChildAloneUntilSomethingChanges) {
    SceneObject* card = SceneObject::Create("card");
    card->AddComponent<GridLayout>()->SetPadding(0, 60);
    SceneObject* child = SceneObject::Create("child", card);
    engine.RunFrame();
    // Moving a child does not count as a change, so code that moves it by hand is not overruled in
    // the next frame.
    child->GetTransform().SetLocalPosition({50, 50, 0});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 50);
}

TEST_F(EngineTest, GridFillsRowsOfActiveChildrenFromTheTopLeft) {
    SceneObject* grid = SceneObject::Create("grid");
    grid->GetTransform().SetSize({300, 300});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({0, 10});
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(SceneObject::Create("cell", grid));
    cells[1]->SetActive(false);
    engine.RunFrame();
    // Three 100-wide cells fill a row of 300. The first centre is -150 + 50 = -100 across and 150
    // - 25 = 125 up.
    EXPECT_FLOAT_EQ(cells[0]->GetTransform().LocalPosition().x, -100);
    EXPECT_FLOAT_EQ(cells[0]->GetTransform().LocalPosition().y, 125);
    EXPECT_FLOAT_EQ(cells[3]->GetTransform().LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(cells[4]->GetTransform().LocalPosition().x, -100);
    // The inactive cell takes no place, so cells 0, 2 and 3 fill the first row and cell 4 opens
    // the second, at 125 - 50 - 10 = 65.
    EXPECT_FLOAT_EQ(cells[4]->GetTransform().LocalPosition().y, 65);
    EXPECT_EQ(cells[4]->GetTransform().Size(), (Vector2{100, 50}));
}
