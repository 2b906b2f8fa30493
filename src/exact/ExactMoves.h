#pragma once
// The moves a player has on an exact desk: the drag rules (a pile's face-up
// run onto a card one rank up in the other colour or, led by a king, onto an
// empty pile; the waste top likewise or to its foundation; a pile's top to its
// foundation; a foundation's top back onto a pile), with the stock taken as
// the list of talon cards that turns can bring to the waste top within the
// mode's recycles. Left out only what cannot help: a king from the bottom of a
// pile to another empty pile, a second empty pile for the same king, a whole
// pile moved while no king could use the gap, a foundation card the safe rule
// would send straight back, a safe talon card anywhere but home, and a card
// moved from one twin to the other (see Settle).
//
// Sections: safe foundation moves and twins, listing, applying, finishing.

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
    // Twins are the two cards of one rank and colour. A face-up card lying on
    // a face-up card lies on one of two twins; while the other tops a pile,
    // the card (with the cards on it) can go over to it and come back, so the
    // two positions can do the same and the search keeps one: the card on the
    // twin of the lower suit. Settle plays the safe cards, then moves every
    // card lying on a higher twin whose lower twin tops a pile onto it, and
    // plays the safe cards it uncovers, until none is left. Nothing but the
    // card and its own twin ever lies on a pair of twins, so each pair settles
    // alone: every position the search could reach from another by such moves
    // settles to the same one. What the other positions can do and the settled
    // one cannot needs the lower twin open, and List gives it as twin moves.
    void Settle(ExactDesk& desk, std::uint8_t pinned, std::vector<CompactMove>& steps) const;

    // Appends the moves worth trying from a settled position, best first:
    // those its focus allows, and none an earlier visit tried. A shake other
    // than 0 mixes the order widely, the same way for the same shake.
    //
    // Twin moves: a card lying on a lower twin while the higher one tops a
    // pile goes over to the higher one, and then the lower twin goes home or
    // takes the card's own twin (the only other card it can hold) from the
    // talon, a foundation or the foot of a pile's face-up cards. Every other
    // move of the position with the card on the higher twin (with any number
    // of pairs turned so) is one the settled position has too, and the two
    // end, once settled, in the same position: the cards open in both are
    // the same but for the two twins, and only the card's own twin or the
    // lower twin itself would use the difference.
    //
    // After a foundation top is brought down onto a pile (focus.pile), only
    // the moves that want it down are listed: those onto it, and those
    // bringing down a foundation top on the way to one (see WantedDown), or
    // the one below it on its foundation (which needs it gone). Any other
    // move could be made with the card still home, and the card brought down
    // after it onto the same card, which that move leaves open, while the
    // card is still its foundation's top. Foundation tops of different suits
    // brought down in a row, none onto another, could come down in any
    // order, so after one only those of its suit or a higher one come down,
    // or those onto it. Nor is the card sent straight home again. It came
    // down onto the face-up top of a pile (or, a king, an empty one), after
    // the foundation tops brought down in the moves just before it, from the
    // position R the run of them started from, where no suit was pinned.
    // Sent back, it leaves no suit pinned, so all of them go home too and the
    // search stands at R once more (no other card goes: R, with more cards
    // home, had none to play). A shortest winning line never does that.
    //
    // In draw one with unlimited recycles the talon is a mere set (turns
    // bring any talon card up, whatever leaves it), so a talon card put on a
    // pile (focus.talon) can wait until just before the first move onto it
    // or of it: nothing in between needs it there, and the card it covers
    // stays open. A twin of it that would meanwhile have gone onto the
    // holder's twin goes onto the open holder instead, which is the same
    // position to the search, and the card then comes to the other twin by a
    // twin move. So after one, only the moves from or onto its pile are
    // listed, and those bringing down a foundation top on the way to one (see
    // WantedDown).
    void List(const ExactDesk& desk, const SearchFocus& focus, const MovesTried& tried, std::uint64_t shake,
              std::vector<SearchMove>& out) const;
    // What the move leaves for the next position: where a foundation top or
    // a talon card came down, and the suits whose tops came down in the
    // moves just made. Such a card is there for a move onto it or of it, so
    // the position after tries those first (or, see List, only those):
    // without them a depth-first line drifts among moves that have nothing
    // to do with it. focus is the one the move was made under.
    static SearchFocus FocusAfter(const SearchFocus& focus, const SearchMove& move);
    void Apply(ExactDesk& desk, const SearchMove& move, std::vector<CompactMove>& steps) const;
    // Whether the move may wall cards in where the position before had none
    // walled in (see BlockCheck): it puts a card on a pile, or turns the
    // stock over waste cards; but not a run moved off a face-up card, which
    // leaves that card, the twin of the one it now lies on, open to take it
    // back, nor a foundation top brought down, which the looser game sends
    // straight back home.
    static bool MayWallIn(const ExactDesk& before, const SearchMove& move);
    // Draw one with unlimited recycles: turns bring any talon card to the waste
    // top, so what the talon offers does not depend on the waste mark.
    bool TalonIsASet(const ExactDesk& desk) const { return drawOne_ && desk.RecyclesUnlimited(); }
    // The pile a talon card was just put on when only the moves from or onto
    // it are listed (the talon a set, see List), or -1.
    int TalonFocus(const ExactDesk& desk, const SearchFocus& focus) const {
        return TalonIsASet(desk) ? focus.talon : -1;
    }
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
    void ListTwinMoves(const ExactDesk& desk, const Holders& holders, Listing& list) const;
    static int MoveToLowerTwins(ExactDesk& desk, std::vector<CompactMove>& steps);
    // Bit s: under the focus on pile (a foundation top just brought down, or
    // else a talon card), suit s's foundation top may come down.
    static unsigned WantedDown(const ExactDesk& desk, int pile, bool broughtDown);

    bool drawOne_;
};
