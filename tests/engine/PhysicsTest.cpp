/*
 * Places box colliders in a scene and asks which ones overlap a given rectangle, without running a
 * frame in between. Layer masks narrow the result, and names turn into layer numbers and mask
 * bits.
 */
#include "engine/input/Physics2D.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/BoxCollider2D.h"

namespace {
BoxCollider2D* AddBox(const char* name, Vector3 at, int layer, SceneObject* parent = nullptr) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    object->SetLayer(layer);
    auto* box = object->AddComponent<BoxCollider2D>();
    box->SetSize({2, 3});
    return box;
}
}  // namespace

TEST_F(EngineTest, OverlapQueryHonoursLayersEnabledAndScale) {
    const int card = LayerMask::NameToLayer("Card");
    ASSERT_EQ(card, 8);
    BoxCollider2D* near = AddBox("near", {1.5f, 0, 0}, card);
    BoxCollider2D* other = AddBox("other layer", {0, 0, 0}, 0);
    BoxCollider2D* far = AddBox("far", {10, 0, 0}, card);
    BoxCollider2D* disabled = AddBox("disabled", {0, 1, 0}, card);
    disabled->SetEnabled(false);

    const int mask = LayerMask::GetMask({"Card"});
    // The query spans -1 to 1 across. The near box spans 0.5 to 2.5 and touches it, while the far
    // one begins at 9.
    auto found = Physics2D::OverlapBoxAll({0, 0}, {2, 3}, mask);
    EXPECT_EQ(found, (std::vector<BoxCollider2D*>{near}));
    // Without a mask the box on layer 0 counts too, but the disabled one still does not.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 3}).size(), 2u);

    SceneObject* scaled = SceneObject::Create("table");
    scaled->GetTransform().SetLocalScale({4, 4, 1});
    far->Object().SetParent(scaled, false);
    far->Object().GetTransform().SetLocalPosition({2, 0, 0});
    // The parent's scale of 4 applies to both position and size: the centre is 2 x 4 = 8 and the
    // half width 1 x 4 = 4.
    EXPECT_EQ(Physics2D::OverlapBoxAll({4.5f, 0}, {1, 1}, mask).size(), 1u) << "scaled box spans 4..12";
    (void)other;
}

TEST(LayerMask, UnknownNamesAreMinusOneAndAddNothingToMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // An unknown name must be skipped, as shifting by its -1 would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Nope", "UI"}), 1 << 5);
}
