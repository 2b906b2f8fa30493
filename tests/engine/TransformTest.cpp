/*
 * Builds small parent chains and checks how local values combine into world values, and which of
 * them stay fixed when an object changes parent. The last tests cover the shape of the hierarchy
 * itself: no cycles, and a sibling order that can be changed.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
}  // namespace

TEST_F(EngineTest, WorldPositionComposesScaleRotationAndOffsetOfParents) {
    SceneObject* canvas = SceneObject::Create("canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1});
    SceneObject* pile = SceneObject::Create("pile", canvas);
    pile->GetTransform().SetLocalPosition({100, 200, 0});
    pile->GetTransform().SetLocalRotation(90);
    SceneObject* card = SceneObject::Create("card", pile);
    card->GetTransform().SetLocalPosition({0, -120, 0});
    // Rotated 90 degrees, (0, -120) becomes (120, 0) in canvas units.
    ExpectNear(card->GetTransform().Position(), {2.2f, 2.0f, 0});
    ExpectNear(card->GetTransform().InverseTransformPoint(card->GetTransform().Position()), {0, 0, 0});
}

TEST_F(EngineTest, ReparentingKeepsWorldPositionRotationAndScale) {
    SceneObject* table = SceneObject::Create("table");
    table->GetTransform().SetLocalScale({0.85f, 0.85f, 0.85f});
    table->GetTransform().SetLocalPosition({1, 2, 0});
    SceneObject* card = SceneObject::Create("card", table);
    card->GetTransform().SetLocalPosition({3, -1, 5});
    card->GetTransform().SetLocalRotation(15);
    SceneObject* drag = SceneObject::Create("drag");
    drag->GetTransform().SetLocalPosition({-4, 0, 1});
    drag->GetTransform().SetLocalRotation(30);

    // Read before the move, since afterwards it would already reflect the new parent. Here it is
    // (1 + 0.85 * 3, 2 - 0.85, 0.85 * 5) = (3.55, 1.15, 4.25).
    const Vector3 before = card->GetTransform().Position();
    card->SetParent(drag);
    EXPECT_EQ(card->Parent(), drag);
    ExpectNear(card->GetTransform().Position(), before);
    // The new parent is turned by 30 degrees, so the local rotation has to become -15 for the
    // world rotation to stay at 15.
    EXPECT_NEAR(card->GetTransform().Rotation(), 15, 1e-4f);
    ExpectNear(card->GetTransform().LossyScale(), {0.85f, 0.85f, 0.85f});
}

TEST_F(EngineTest, ReparentingWithoutKeepingWorldKeepsLocalValues) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    b->GetTransform().SetLocalPosition({10, 10, 0});
    SceneObject* card = SceneObject::Create("card", a);
    card->GetTransform().SetLocalPosition({1, 2, 0});
    // With false the local (1, 2) is kept and the card jumps in the world to (10 + 1, 10 + 2).
    card->SetParent(b, false);
    ExpectNear(card->GetTransform().LocalPosition(), {1, 2, 0});
    ExpectNear(card->GetTransform().Position(), {11, 12, 0});
}

TEST_F(EngineTest, ReparentingUnderOwnDescendantIsRefused) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a);
    // Accepting this would make a and b each other's parent, and walks up the hierarchy would
    // never end. The refusal leaves both links as they were.
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* first = SceneObject::Create("1", parent);
    SceneObject* second = SceneObject::Create("2", parent);
    first->SetAsLastSibling();
    // Moving "1" to the end shifts "2" down to index 0; finding a child by name does not depend on
    // the order.
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(first->GetSiblingIndex(), 1u);
    EXPECT_EQ(parent->Find("2"), second);
}
