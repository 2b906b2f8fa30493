/*
 * Makes the templates for the two touch effects, each a root object with a ring of spark images
 * and a SparkBurst that is given the reach and duration.
 */
#include "themes/TouchFxTemplates.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "table/SparkBurst.h"

namespace {
Template Burst(const std::string& name, std::vector<SpritePtr> sprites, int count, float size, float reach,
               float duration) {
    // Everything is captured by value, since the template builds its objects after this call has
    // returned.
    return Template(name, [sprites, count, size, reach, duration](SceneObject& root) {
        root.GetTransform().SetSize({size, size});
        for (int i = 0; i < count; ++i) {
            SceneObject* spark = SceneObject::Create("Spark", &root);
            spark->GetTransform().SetSize({size, size});
            auto* image = spark->AddComponent<Image>();
            // Sprites are dealt in turn: twelve sparks over four particles use each one three
            // times.
            if (!sprites.empty()) image->SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
            image->SetTouchable(false);
        }
        auto* burst = root.AddComponent<SparkBurst>();
        burst->reach = reach;
        burst->duration = duration;
    });
}
}  // namespace

std::vector<Template> MakeTouchFxTemplates(SpritePtr spark, std::vector<SpritePtr> particles) {
    return {Burst("TouchFxSparks", {std::move(spark)}, 8, 28, 110, 0.45f),
            Burst("TouchFxConfetti", std::move(particles), 12, 24, 170, 0.6f)};
}
