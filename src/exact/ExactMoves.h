#pragma once
// The moves a player has on an exact desk: the drag rules (a pile's face-up
// run onto a card one rank up in the other colour or, led by a king, onto an
// empty pile; the waste top likewise or to its foundation; a pile's top to its
// foundation; a foundation's top back onto a pile), with the stock taken as
// the list of talon cards that turns can bring to the waste top within the
// mode's recycles. Left out only what cannot help: a king from the bottom of a
// pile to another empty pile, a second empty pile for the same king, a whole
// pile moved while no king could use the gap, a foundation card the safe rule
// would send straight back, a safe talon card anywhere but home.
//
// Sections: safe foundation moves, listing, applying, finishing.

#include <cstdint>
#include <vector>

#include "exact/ExactDesk.h"
#include "exact/MovesTried.h"
#include "exact/SearchFocus.h"
#include "exact/SearchMove.h"
#include "model/CompactMove.h"

class ExactMoves {
public:
    explicit ExactMoves(bool drawOne) : drawOne_(drawOne) {}

    // A card on its foundation is safe when no line needs it elsewhere: an ace
    // or a two, or a card whose next-lower cards of the other colour are home,
    // and the two below it of its own colour too.
    static bool IsSafe(const ExactDesk& desk, int card);
    // Plays home, until none is left, the cards that lose nothing there: the
    // safe ones, and those that can come back down to where they are whenever
    // a line wants them there, so that the position with them home can do all
    // the one before could. A pile top lying on a face-up card (or a king
    // alone on its pile) can come back onto that card (or an empty pile),
    // unless its suit is pinned: it has just come down from there. The waste
    // top in draw one, and any talon card when the talon is a mere set, can
    // come down from home onto wherever it would have gone from the talon, as
    // long as nothing needs the card below it on its foundation (a card above
    // that one could not come back to the talon when the one below must come
    // down). In draw three taking a waste card changes the turns' groups of
    // three, so there a talon card stays a choice.
    void PlaySafeCards(ExactDesk& desk, std::uint8_t pinned, std::vector<CompactMove>& steps) const;

    // Appends the moves worth trying, best first; under a focus only those it
    // allows, and none of those already tried. A shake other than 0 mixes the
    // order widely, the same way for the same shake.
    //
    // Under the focus a foundation top brought down leaves, the card is not
    // sent straight home again. It came down onto the face-up top of a pile
    // (or, a king, an empty one), after the foundation tops brought down in
    // the moves just before it, from the position R the run of them started
    // from, where no suit was pinned. Sent back, it leaves no suit pinned, so
    // all of them go home too and the search stands at R once more (no other
    // card goes: R, with more cards home, had none to play). A winning line
    // through that is longer than the one leaving out the run and the card
    // sent back, and the focus rules (see FocusAfter) only ever move a line's
    // moves later, so a shortest line they allow never sends such a card
    // back. Nor do the moves recorded as tried from the position
    // claim this one for another way there: only a visit right after the card
    // came down may take it home (under no focus, or one left by a move of
    // another kind, no suit is pinned, so it went home as a safe card; under
    // one another card brought down left, only that card's pile is moved).
    void List(const ExactDesk& desk, const SearchFocus& focus, const MovesTried& tried, std::uint64_t shake,
              std::vector<SearchMove>& out) const;
    // What the move after this one must involve, if anything. A run moved
    // from pile to pile that turns no card over (it uncovers a face-up card or
    // empties the pile) can always wait until just before the first move that
    // takes from or puts onto the pile it leaves: nothing in between needs it
    // made, and the pile it would cover stays open. So can a talon card put on
    // a pile when the talon is a mere set (draw one with unlimited recycles
    // reaches every talon card whatever leaves it), until the first move onto
    // it or of it; and a foundation's top put on a pile, until the first move
    // onto it or of it, unless the card below it on the foundation comes down
    // first (which needs it gone). The search makes such a move next, or
    // brings another foundation top down first: a card played home because it
    // could come back may have to, along with others, before the move that
    // wants it. focus is the one the move was made under.
    SearchFocus FocusAfter(const ExactDesk& before, const SearchFocus& focus, const SearchMove& move) const;
    void Apply(ExactDesk& desk, const SearchMove& move, std::vector<CompactMove>& steps) const;
    // Whether the move may wall cards in where the position before had none
    // walled in (see BlockCheck): it puts a card on a pile, or turns the
    // stock over waste cards; but not a run moved off a face-up card, which
    // leaves that card, the twin of the one it now lies on, open to take it
    // back.
    static bool MayWallIn(const ExactDesk& before, const SearchMove& move);
    // Draw one with unlimited recycles: turns bring any talon card to the waste
    // top, so what the talon offers does not depend on the waste mark.
    bool TalonIsASet(const ExactDesk& desk) const { return drawOne_ && desk.RecyclesUnlimited(); }
    bool DrawOne() const { return drawOne_; }

    // With no card face down: plays every card home, turning the stock when
    // nothing else fits; false (and desk and steps as they were) when it stalls.
    bool FinishFaceUp(ExactDesk& desk, std::vector<CompactMove>& steps) const;

private:
    struct Reach {
        int index;
        int turns;
    };
    int ReachableTalon(const ExactDesk& desk, Reach* out) const;
    static int ReachableOneByOne(const ExactDesk& desk, Reach* out);
    struct Holders;
    struct Listing;
    void ListPileMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const;
    void ListTalonMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const;
    void ListFoundationMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const;

    bool drawOne_;
};
