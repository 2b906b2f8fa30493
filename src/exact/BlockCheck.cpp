#include "exact/BlockCheck.h"

#include <cstdint>
#include <cstring>

#include "exact/CardSet.h"
#include "exact/HolderLayout.h"
#include "model/CardId.h"

// The least fixed point of "goes home" and "can leave" over the 52 cards,
// with each fact a bit of a 52-bit set (bit ID): each round widens the sets
// by the rules until nothing changes or every card goes home. The rules only
// ever add facts, so the order of the rounds does not change the result.

namespace {
using namespace CardSet;

struct Layout {
    Cards inPile = 0;
    Cards covered = 0;  // cards with another lying on them
    Cards alone = 0;    // cards that leave only once reachable: face down, on a foundation, in the talon
    Cards bottoms = 0;  // each pile's lowest card
    Cards onFoundation = 0;
    int emptyPiles = 0;
    std::int8_t below[52];  // the card each card lies on, -1 for none
    Cards talonCards = 0;
    int talonLength = 0;
    int wasteMark = 0;
    int step = 1;  // cards a turn brings up
    bool recycle = false;
    bool talonOpen = false;  // draw one with a recycle left: every talon card comes up from the start
    std::int8_t talon[ExactDesk::TalonCapacity];
    std::int8_t talonPlace[52];  // each talon card's place in the talon
    // Talon places (bit j: talon[j]) that come to the waste top whatever
    // leaves, and, once recycled, after one or two of the cards before them
    // have left (see TalonReach).
    std::uint64_t cameUp = 0;
    std::uint64_t afterOneGone = 0;
    std::uint64_t afterTwoGone = 0;
};

void Stack(Layout& l, int card, int above) {
    l.covered |= Bit(card);
    l.below[above] = static_cast<std::int8_t>(card);
}

// The talon cards that can come to the waste top, given those that can
// leave: the waste top; in this pass every step-th card from the waste mark
// (taking waste cards leaves the stock's groups as they are) and the last;
// the card under one that leaves; and, once recycled, every step-th card
// from the start, counted after any cards before it that have gone: the card
// at place j once (j + 1) % step of the cards before it have left.
void LayTalonReach(Layout& l) {
    constexpr std::uint64_t EveryThird = 0x9249249249249249ull;  // places 0, 3, 6, ...
    const int n = l.talonLength, m = l.wasteMark;
    const std::uint64_t talon = (std::uint64_t{1} << n) - 1;  // n <= 52
    const std::uint64_t everyStep = l.step == 1 ? ~std::uint64_t{0} : EveryThird;
    l.cameUp = everyStep << (m + l.step - 1) & talon;
    if (m > 0) l.cameUp |= std::uint64_t{1} << (m - 1);
    if (n > 0) l.cameUp |= std::uint64_t{1} << (n - 1);
    if (!l.recycle) return;
    if (l.step == 1) {
        l.cameUp = talon;
        return;
    }
    l.cameUp |= EveryThird << 2 & talon;
    l.afterOneGone = EveryThird & talon;
    l.afterTwoGone = EveryThird << 1 & talon;
}

// A foundation is a stack: its card comes down only once the one on it has.
// The talon keeps its order (see TalonReach).
Layout Lay(const ExactDesk& desk, bool drawOne) {
    Layout l;
    std::memset(l.below, -1, sizeof l.below);
    for (int p = 0; p < 7; ++p) {
        const int len = desk.PileLength(p);
        if (len == 0) ++l.emptyPiles;
        for (int i = 0; i < len; ++i) {
            const int card = desk.PileCard(p, i);
            l.inPile |= Bit(card);
            if (i < desk.FaceDown(p)) l.alone |= Bit(card);
            if (i == 0) l.bottoms |= Bit(card);
            if (i + 1 < len) Stack(l, card, desk.PileCard(p, i + 1));
        }
    }
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < desk.OnFoundation(suit); ++rank) {
            l.onFoundation |= Bit(rank * 4 + suit);
            if (rank + 1 < desk.OnFoundation(suit)) Stack(l, rank * 4 + suit, (rank + 1) * 4 + suit);
        }
    l.talonLength = desk.TalonLength();
    l.wasteMark = desk.WasteMark();
    l.step = drawOne ? 1 : 3;
    l.recycle = desk.CanRecycle();
    l.talonOpen = drawOne && l.recycle;
    for (int i = 0; i < l.talonLength; ++i) {
        l.talon[i] = static_cast<std::int8_t>(desk.TalonCard(i));
        l.talonPlace[desk.TalonCard(i)] = static_cast<std::int8_t>(i);
        l.talonCards |= Bit(desk.TalonCard(i));
    }
    LayTalonReach(l);
    l.alone |= l.onFoundation | l.talonCards;
    return l;
}

// Cards a card leaving uncovers: the ones it lay on.
Cards Uncovered(const Layout& l, Cards left) {
    Cards out = 0;
    for (; left; left &= left - 1)
        if (const int card = l.below[__builtin_ctzll(left)]; card >= 0) out |= Bit(card);
    return out;
}

// What the looser game reaches: the cards that go home, those that can leave
// (for a card on its foundation now: come down), and, of those in no pile,
// the ones that can be put on a pile; and the cards that can come uncovered
// (none lies on them, or the one on them can leave with what lies on it).
struct Loose {
    Cards home;
    Cards leaves;
    Cards placed;
    Cards reach;
    std::uint64_t talonGone = 0;  // talon places (bit j: talon[j]) of the cards in leaves
    std::uint64_t talonUp = 0;    // talon places of the cards in reach
};

// The places past the lowest one in places (none when it is empty).
std::uint64_t PastLowest(std::uint64_t places) { return places ? ~((places & (0 - places)) * 2 - 1) : 0; }

// Adds to the game the talon cards that come up now that the cards in left
// have left too (see LayTalonReach).
void TalonReach(const Layout& l, Cards left, Loose& g) {
    for (left &= l.talonCards; left; left &= left - 1)
        g.talonGone |= std::uint64_t{1} << l.talonPlace[__builtin_ctzll(left)];
    std::uint64_t places = l.cameUp | g.talonGone >> 1;
    if (l.recycle) {
        places |= l.afterOneGone & PastLowest(g.talonGone);
        places |= l.afterTwoGone & PastLowest(g.talonGone & (g.talonGone - 1));
    }
    for (places &= ~g.talonUp; places; places &= places - 1) {
        const int place = __builtin_ctzll(places);
        g.talonUp |= std::uint64_t{1} << place;
        g.reach |= Bit(l.talon[place]);
    }
}

// A card goes home once reachable with the one below it of its suit home. A
// face-up pile card leaves with the run on it, any other card once
// reachable, when it can go home (a card on its foundation now: come down)
// or be put on a pile: when one of the two cards it may lie on can be a pile
// top (reachable in its pile, or in no pile and able to be put on one), or, a
// king, when some pile can be emptied. A card that goes home from the talon
// holds nothing there: it tops a pile only by coming back down onto one.
// Held cards leave only for home. The facts only grow, so a game may go on
// from what a more held one reached.
Loose Play(const Layout& l, Cards held, Loose g) {
    for (Cards homeBefore = ~Cards{0}, leavesBefore = 0, placedBefore = 0;
         g.home != All && (g.home != homeBefore || g.leaves != leavesBefore || g.placed != placedBefore);) {
        homeBefore = g.home;
        leavesBefore = g.leaves;
        placedBefore = g.placed;
        for (Cards last = ~g.home; last != g.home;) {
            last = g.home;
            g.home |= g.reach & (g.home << 4 | Aces);
        }
        const Cards tops = (g.reach & l.inPile) | g.placed;
        const bool pileCanEmpty = l.emptyPiles || (g.leaves & l.bottoms);
        const Cards free = ~l.alone | g.reach;
        const Cards put = free & (HeldBy(tops) | (pileCanEmpty ? Kings : 0)) & ~held & All;
        g.placed |= put & ~l.inPile;
        g.leaves |= put | (free & g.home & ~l.onFoundation);
        g.reach |= Uncovered(l, g.leaves & ~leavesBefore);
        if (!l.talonOpen) TalonReach(l, g.leaves & ~leavesBefore, g);
    }
    return g;
}

// The looser game before its first round: nothing has left yet.
Loose Start(const Layout& l) {
    Loose g{l.onFoundation, 0, 0, ~l.covered & ~l.talonCards & All};
    TalonReach(l, 0, g);
    return g;
}

// Kings lie only on empty piles, and leave one only for another or for home,
// which needs the king's whole suit home. Until the first king goes home,
// then, every king put on an empty pile stays at the bottom of one, and the
// piles they take were emptied by their bottom card leaving (none comes back:
// only a king may lie there). So with the kings put on piles so far the set
// S, the next one needs more piles emptiable than S has kings, in the looser
// game where every other king but those at a bottom now goes nowhere but
// home; and some S reached that way must bring a king home in that game.
int EmptiablePiles(const Layout& l, const Loose& g) {
    return l.emptyPiles + __builtin_popcountll(g.leaves & l.bottoms & ~Kings);
}

// pinned: the looser game with no king put on a pile.
bool KingsOutnumberPiles(const Layout& l, Cards movers, const Loose& pinned) {
    if ((l.onFoundation & Kings) || EmptiablePiles(l, pinned) >= __builtin_popcountll(movers)) return false;
    bool reached[16] = {true};  // by the kings' suits: the sets S the rule reaches
    for (int set = 0; set < 16; ++set) {
        if (!reached[set]) continue;
        const Loose g = set ? Play(l, movers & ~(static_cast<Cards>(set) << 48), pinned) : pinned;
        if (g.home & Kings) return false;
        const int piles = EmptiablePiles(l, g);
        for (int suit = 0; suit < 4; ++suit)
            if ((movers >> (48 + suit) & 1) && !(set >> suit & 1) && piles > __builtin_popcount(set))
                reached[set | 1 << suit] = true;
    }
    return true;
}

// The cards that can move: those that leave, and the face-up ones lying on
// them in their piles, which may go along with them.
Cards Movable(const Layout& l, Cards leaves) {
    const Cards faceUp = l.inPile & ~l.alone;
    for (Cards before = 0; before != leaves;) {
        before = leaves;
        for (Cards riders = faceUp & ~leaves; riders; riders &= riders - 1) {
            const int card = __builtin_ctzll(riders);
            if (l.below[card] >= 0 && (leaves & Bit(l.below[card]))) leaves |= Bit(card);
        }
    }
    return leaves;
}

// The move that turns a face-down card over leaves every card that lay above
// it home or lying elsewhere (none goes back to the talon). Up to that move
// the card stays covered, so the looser game with the card on it never
// uncovering it tells what can have happened by then: the cards above it
// that never go home there lie elsewhere, and they and the others lying
// elsewhere must fit on the piles (see HolderLayout), the card's own pile
// holding none of them. When they cannot, the card never turns over.
bool NeverTurnsOver(const ExactDesk& desk, const Layout& l, int pile, int index) {
    Cards above = 0, under = 0;
    for (int i = 0; i < desk.PileLength(pile); ++i) (i <= index ? under : above) |= Bit(desk.PileCard(pile, i));
    Layout covered = l;
    covered.below[desk.PileCard(pile, index + 1)] = -1;
    const Loose g = Play(covered, 0, Start(covered));
    HolderLayout::Facts facts;
    facts.elsewhere = above & ~g.home;
    facts.home = g.home;
    facts.moves = Movable(covered, g.leaves) & ~under;
    facts.canStay = g.reach & l.inPile & ~above & ~under;
    facts.fixed = under;
    facts.closedPile = pile;
    facts.emptyPiles = l.emptyPiles;
    return !HolderLayout::Fits(desk, facts);
}

bool SomeCardNeverTurnsOver(const ExactDesk& desk, const Layout& l) {
    for (int p = 0; p < 7; ++p)
        for (int i = desk.FaceDown(p) - 1; i >= 0; --i)
            if (NeverTurnsOver(desk, l, p, i)) return true;
    return false;
}
}  // namespace

bool BlockCheck::Hopeless(const ExactDesk& desk, bool drawOne, bool countHolders) {
    const Layout l = Lay(desk, drawOne);
    const Cards movers = Kings & ~l.bottoms;
    const Loose pinned = Play(l, movers, Start(l));
    return Play(l, 0, pinned).home != All || KingsOutnumberPiles(l, movers, pinned) ||
           (countHolders && SomeCardNeverTurnsOver(desk, l));
}
