#pragma once
// Drives the store's review flow (StoreReview): after a tenth of a second
// it requests the flow, then launches it with what the request returned;
// four seconds after the launch completes, a new flow may start. A call
// while a flow runs is ignored. An error ends the flow silently and leaves
// isReview set, so later calls in the same run are ignored too.

#include <memory>
#include <optional>

#include "runtime/MonoSingleton.h"
#include "services/StoreReview.h"

class ReviewGame : public MonoSingleton<ReviewGame, SingletonMaking::OnFirstUse> {
public:
    static constexpr float RequestDelay = 0.1f;
    static constexpr float CoolDown = 4;

    // Set by the app; without one every flow ends at its request.
    std::shared_ptr<StoreReview> reviewManager;
    bool isReview = false;

    // byPlayer: the player asked to rate (the flow may then leave the game).
    void CallReviewGame(bool byPlayer = false);

private:
    Routine Review(bool byPlayer);

    std::optional<ReviewInfo> reviewInfo_;
};
