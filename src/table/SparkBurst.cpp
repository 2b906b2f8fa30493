#include "table/SparkBurst.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void SparkBurst::OnEnable() {
    elapsed_ = 0;
    Place(0);
}

void SparkBurst::Update() {
    if (elapsed_ >= duration) return;
    elapsed_ += Time::DeltaTime();
    Place(elapsed_ < duration ? elapsed_ / duration : 1);
}

// Spark i of n leaves at angle 2 pi i / n, slowing as it goes (ease out),
// and fades to nothing at the end.
void SparkBurst::Place(float t) {
    SceneObject& object = Object();
    const size_t count = object.ChildCount();
    const float eased = 1 - (1 - t) * (1 - t);
    for (size_t i = 0; i < count; ++i) {
        SceneObject* spark = object.GetChild(i);
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        spark->GetTransform().SetLocalPosition({std::cos(angle) * reach * eased, std::sin(angle) * reach * eased, 0});
        if (auto* image = spark->GetComponent<Image>()) image->SetAlpha(1 - t);
    }
}
