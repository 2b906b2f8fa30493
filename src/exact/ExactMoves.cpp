#include "exact/ExactMoves.h"

#include <algorithm>
#include <cstring>

#include "exact/CardSet.h"
#include "model/CardId.h"

// Index: 1. safe foundation moves and twins  2. listing  3. applying  4. finishing

namespace {
using CardId::IsRed;
using CardId::King;
using CardId::Rank;

// Move orders, higher first: what uncovers face-down cards or fills the
// foundations before what only shuffles face-up cards.
constexpr int PileHome = 100;
constexpr int UncoverFaceDown = 80;
constexpr int TalonHome = 70;
constexpr int TalonToPile = 50;
constexpr int EmptyAPile = 30;
constexpr int FoundationDown = 0;
constexpr int FollowUp = 200;  // added to the moves from or onto the pile a card was just put on
// A shaken order moves a move past others up to this far apart: past most
// of the order's ranks, to reach lines the order would leave till last.
constexpr std::uint64_t ShakeRange = 100;

int FirstEmptyPile(const ExactDesk& desk) {
    for (int p = 0; p < 7; ++p)
        if (desk.PileLength(p) == 0) return p;
    return -1;
}

// An empty pile takes only kings; a king at the bottom of a pile gains nothing from one.
bool SomeKingNeedsAPile(const ExactDesk& desk) {
    int atBottom = 0;
    for (int p = 0; p < 7; ++p)
        if (desk.PileLength(p) > 0 && Rank(desk.PileCard(p, 0)) == King) ++atBottom;
    return atBottom < 4;
}

// The order of moving the face-up cards of a pile with down cards face down
// under them: uncovering the deepest first, emptying a pile after those.
int FootOrder(int down) { return down > 0 ? UncoverFaceDown + down : EmptyAPile; }

// The order of a move of a talon card, from its kind's, the fewer turns first.
int TalonOrder(int order, int turns) { return order - std::min(turns, 40); }

// The cards that fit their foundations, as a set.
CardSet::Cards FittingCards(const ExactDesk& desk) {
    CardSet::Cards fit = 0;
    for (int suit = 0; suit < 4; ++suit)
        if (desk.OnFoundation(suit) < 13) fit |= CardSet::Bit(desk.OnFoundation(suit) * 4 + suit);
    return fit;
}

// Whether a card of the rank its foundation wants next would be safe there.
bool NothingNeeds(const ExactDesk& desk, int card) {
    const int rank = Rank(card);
    if (rank <= 1) return true;
    const int other = IsRed(card) ? 0 : 2;
    const int sameColour = (card & 3) ^ 1;
    return desk.OnFoundation(other) >= rank && desk.OnFoundation(other + 1) >= rank &&
           desk.OnFoundation(sameColour) >= rank - 1;
}

// Whether the pile's top, played home, could come back down onto the pile as
// it was: onto the face-up card it lies on, or, a king, onto the empty pile.
bool CanComeBack(const ExactDesk& desk, int pile) {
    const int len = desk.PileLength(pile);
    if (len == 1) return Rank(desk.PileCard(pile, 0)) == King;
    return len - 2 >= desk.FaceDown(pile) && CardId::LiesOn(desk.PileCard(pile, len - 1), desk.PileCard(pile, len - 2));
}

// Whether a talon card that fits its foundation loses nothing there: it is
// safe, or nothing needs the card below it on the foundation.
bool CanGoHomeFromTalon(const ExactDesk& desk, int card) {
    return NothingNeeds(desk, card) || NothingNeeds(desk, card - 4);
}

// 0..ShakeRange-1, from the move and the shake alone.
int Noise(const SearchMove& move, std::uint64_t shake) {
    std::uint64_t x = shake * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(static_cast<std::uint8_t>(move.from)) |
                                                     static_cast<std::uint64_t>(static_cast<std::uint8_t>(move.index)) << 8 |
                                                     static_cast<std::uint64_t>(static_cast<std::uint8_t>(move.to)) << 16);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<int>(x % ShakeRange);
}

// A position lists a few dozen moves at most: an insertion sort, higher
// order first and listing order among equals, beats a general stable sort.
void SortBestFirst(SearchMove* begin, SearchMove* end) {
    for (SearchMove* i = begin; i != end; ++i) {
        const SearchMove move = *i;
        SearchMove* j = i;
        for (; j != begin && (j - 1)->order < move.order; --j) *j = *(j - 1);
        *j = move;
    }
}

// The piles a move takes from or puts onto, as bits (both moves of a twin move).
unsigned PilesOf(const SearchMove& move) {
    unsigned piles = 0;
    if (Location::IsPile(move.from)) piles |= 1u << move.from;
    if (Location::IsPile(move.to)) piles |= 1u << move.to;
    if (move.twinFrom >= 0) piles |= 1u << move.twinFrom | 1u << move.twinTo;
    return piles;
}

SearchMove Make(int from, int index, int to, int turns, int order) {
    return {static_cast<std::int8_t>(from), static_cast<std::int8_t>(index), static_cast<std::int8_t>(to),
            static_cast<std::int8_t>(turns), static_cast<std::int16_t>(order)};
}
}  // namespace

// The piles whose top could take a card: a card lies only on the two cards
// one rank up in the other colour, so it has two places at most.
struct ExactMoves::Holders {
    std::int8_t pileTopped[52];  // the pile each card tops, -1 when it tops none
    std::uint64_t held = 0;      // bit c: some pile top could take card c
    std::uint64_t fit;           // bit c: card c fits its foundation
    bool gapUseful;              // some king could use an emptied pile

    explicit Holders(const ExactDesk& desk) : fit(FittingCards(desk)), gapUseful(SomeKingNeedsAPile(desk)) {
        std::memset(pileTopped, -1, sizeof pileTopped);
        for (int p = 0; p < 7; ++p) {
            const int top = desk.Top(p);
            if (top < 0) continue;
            pileTopped[top] = static_cast<std::int8_t>(p);
            held |= CardSet::HeldBy(CardSet::Bit(top));
        }
    }
    // The cards moves onto piles (empty: the empty pile a king would take,
    // or -1) or to their foundations could take.
    std::uint64_t Wanted(int empty) const { return held | (empty >= 0 ? CardSet::Kings : 0) | fit; }
    // Whether the face-up cards over down cards face down may leave their
    // pile: always when they uncover one, and when they empty it only while
    // some king could use the gap.
    bool FootMayMove(int down) const { return down > 0 || gapUseful; }
    // Calls take(q) for the pile q other than except whose top could take
    // card. When both twins it may lie on top piles, only for the lower: on
    // the higher one it would move to the lower at once (see Settle).
    template <class Take> void ForEach(int card, int except, Take take) const {
        if (!(held >> card & 1)) return;
        const int first = (Rank(card) + 1) * 4 + (IsRed(card) ? 0 : 2);
        const int a = pileTopped[first], b = pileTopped[first + 1];
        if (a >= 0 && a != except) take(a);
        else if (b >= 0 && b != except) take(b);
    }
};

// The moves one listing gathers, and which of them it keeps: after a
// foundation top came down onto a pile, only those onto that pile (a twin
// move's move to the higher twin included); after a talon card went onto one
// with the talon a set, only those from or onto that pile; in both, those
// bringing a foundation top down on the way to one (see WantedDown; after one
// came down, of its suit or a higher one, or onto it); and none an earlier
// visit tried. It appends them to out.
struct ExactMoves::Listing {
    struct Twin {  // a twin move's move to the higher twin, or from -1
        int from, index, to;
    };
    std::vector<SearchMove>& out;
    int broughtDown;    // the pile a foundation's top just came down onto, or -1
    int involving;      // the pile a talon card just went onto (the talon a set), or -1
    int focus;          // either of them, or -1: the only pile a talon card may go onto
    int lastSuit;        // the suit of the foundation top that came down last, or -1
    unsigned downSuits;  // bit s: suit s's foundation top may come down
    unsigned triedPiles;
    unsigned triedSuits;

    Listing(std::vector<SearchMove>& moves, const ExactDesk& desk, const SearchFocus& f, int talonFocus,
            const MovesTried& tried)
        : out(moves),
          broughtDown(f.pile),
          involving(talonFocus),
          focus(broughtDown >= 0 ? broughtDown : involving),
          lastSuit(broughtDown >= 0 ? desk.Top(broughtDown) & 3 : -1),
          downSuits(focus >= 0 ? WantedDown(desk, focus, broughtDown >= 0) : 0xFu),
          triedPiles(tried.piles),
          triedSuits(tried.suits) {}
    void Add(int from, int index, int to, int turns, int order) { Add(from, index, to, turns, order, {-1, 0, 0}); }
    void Add(int from, int index, int to, int turns, int order, Twin twin) {
        SearchMove move = Make(from, index, to, turns, order);
        move.twinFrom = static_cast<std::int8_t>(twin.from);
        move.twinIndex = static_cast<std::int8_t>(twin.index);
        move.twinTo = static_cast<std::int8_t>(twin.to);
        if (Keeps(move)) out.push_back(move);
    }

private:
    bool Keeps(const SearchMove& move) const {
        const bool down = Location::IsFoundation(move.from);
        if (down && (triedSuits >> (move.from - Location::FirstFoundation) & 1)) return false;
        const unsigned piles = PilesOf(move);
        if (piles & triedPiles) return false;
        const int onto = move.twinFrom >= 0 ? move.twinTo : move.to;
        if (down) {
            const int suit = move.from - Location::FirstFoundation;
            return (downSuits >> suit & 1) && (suit >= lastSuit || onto == broughtDown);
        }
        if (broughtDown >= 0) return onto == broughtDown;
        return involving < 0 || (piles >> involving & 1);
    }
};

// --- 1. Safe foundation moves and twins -----------------------------------------------------
// A card of rank r only ever holds the two cards of rank r - 1 in the other
// colour; with those home, they could only come back down to hold the rank
// r - 2 cards of its own colour, so with those home too nothing needs it.

bool ExactMoves::IsSafe(const ExactDesk& desk, int card) { return desk.Fits(card) && NothingNeeds(desk, card); }

void ExactMoves::PlaySafeCards(ExactDesk& desk, std::uint8_t pinned, std::vector<CompactMove>& steps) const {
    for (bool played = true; played;) {
        played = false;
        for (int p = 0; p < 7; ++p) {
            const int top = desk.Top(p);
            if (top < 0 || !desk.Fits(top)) continue;
            if (!NothingNeeds(desk, top) && (pinned >> (top & 3) & 1 || !CanComeBack(desk, p))) continue;
            steps.push_back(desk.PlayRun(p, desk.PileLength(p) - 1, ExactDesk::ToFoundation));
            played = true;
        }
        const int waste = desk.WasteTop();
        if (drawOne_ && waste >= 0 && desk.Fits(waste) && CanGoHomeFromTalon(desk, waste)) {
            steps.push_back(desk.PlayWasteTop(ExactDesk::ToFoundation));
            played = true;
        }
        if (!TalonIsASet(desk) || !(desk.TalonCards() & FittingCards(desk))) continue;
        for (int i = 0; i < desk.TalonLength() && !played; ++i) {
            const int card = desk.TalonCard(i);
            if (!desk.Fits(card) || !CanGoHomeFromTalon(desk, card)) continue;
            while (desk.WasteMark() != i + 1) steps.push_back(desk.Turn(true));
            steps.push_back(desk.PlayWasteTop(ExactDesk::ToFoundation));
            played = true;
        }
    }
}

// Moves one card lying on a higher twin onto the lower one, when that tops a
// pile, and returns the higher twin (now a pile top), or -1 when none is left.
int ExactMoves::MoveToLowerTwins(ExactDesk& desk, std::vector<CompactMove>& steps) {
    CardSet::Cards tops = 0;
    for (int p = 0; p < 7; ++p)
        if (desk.PileLength(p) > 0) tops |= CardSet::Bit(desk.Top(p));
    constexpr CardSet::Cards LowerSuits = CardSet::Suit0 | CardSet::Suit0 << 2;
    const CardSet::Cards higher = (tops & LowerSuits) << 1;  // the higher twins of lower twins on top
    for (int p = 0; p < 7; ++p) {
        if (!(desk.PileCards(p) & higher & ~tops)) continue;
        for (int i = desk.FaceDown(p) + 1; i < desk.PileLength(p); ++i) {
            const int holder = desk.PileCard(p, i - 1);
            if (!(higher >> holder & 1)) continue;
            for (int q = 0; q < 7; ++q)
                if (desk.Top(q) == (holder ^ 1)) {
                    steps.push_back(desk.PlayRun(p, i, q));
                    return holder;
                }
        }
    }
    return -1;
}

// Only the higher twin a card has just left is a new pile top: the run's
// own top lies on the same card as before, so only it can newly go home.
void ExactMoves::Settle(ExactDesk& desk, std::uint8_t pinned, std::vector<CompactMove>& steps) const {
    PlaySafeCards(desk, pinned, steps);
    for (int uncovered; (uncovered = MoveToLowerTwins(desk, steps)) >= 0;)
        if (desk.Fits(uncovered)) PlaySafeCards(desk, pinned, steps);
}

// --- 2. Listing --------------------------------------------------------------------------------

namespace {
// The suits of the other colour than card's with their card of rank rank home.
unsigned HomeInOtherColour(const ExactDesk& desk, int card, int rank) {
    if (rank < 0 || rank > 12) return 0;
    const int first = IsRed(card) ? 0 : 2;
    unsigned suits = 0;
    for (int s = first; s < first + 2; ++s)
        if (desk.OnFoundation(s) > rank) suits |= 1u << s;
    return suits;
}
}  // namespace

// Under a focus the cards on the foundations come down only on the way to the
// move the focus waits for: a card played home because it could come back may
// have to come down, with those on it, before that move. Those are the cards
// that could lie on the focus card (one rank lower in the other colour) and,
// after a talon card, the cards its pile's face-up cards could lie on; after a
// foundation top, the one below it on its foundation too (which needs it gone).
unsigned ExactMoves::WantedDown(const ExactDesk& desk, int pile, bool broughtDown) {
    const int card = desk.Top(pile);
    unsigned suits = HomeInOtherColour(desk, card, Rank(card) - 1);
    if (broughtDown) return suits | 1u << (card & 3);
    const int foot = desk.PileCard(pile, desk.FaceDown(pile));
    return suits | HomeInOtherColour(desk, foot, Rank(foot) + 1);
}

void ExactMoves::List(const ExactDesk& desk, const SearchFocus& focus, const MovesTried& tried,
                      std::uint64_t shake, std::vector<SearchMove>& out) const {
    const int empty = FirstEmptyPile(desk);
    const Holders holders(desk);
    const std::size_t begin = out.size();
    Listing list(out, desk, focus, TalonFocus(desk, focus), tried);
    ListPileMoves(desk, holders, empty, list);
    ListTalonMoves(desk, holders, empty, list);
    ListFoundationMoves(desk, holders, empty, list);
    ListTwinMoves(desk, holders, list);
    SearchMove* const first = out.data() + begin;
    SearchMove* const end = out.data() + out.size();
    const int follow = focus.talon >= 0 ? focus.talon : focus.pile;  // where a card has just been put
    if (follow >= 0)
        for (SearchMove* m = first; m != end; ++m)
            if (PilesOf(*m) >> follow & 1) m->order = static_cast<std::int16_t>(m->order + FollowUp);
    if (shake)
        for (SearchMove* m = first; m != end; ++m)
            m->order = static_cast<std::int16_t>(m->order + Noise(*m, shake));
    SortBestFirst(first, end);
}

SearchFocus ExactMoves::FocusAfter(const SearchFocus& focus, const SearchMove& move) {
    if (!Location::IsPile(move.to)) return {};
    const auto to = static_cast<std::int8_t>(move.to);
    if (Location::IsPile(move.from)) return {};
    if (!Location::IsFoundation(move.from)) return {-1, 0, to};
    const int suit = move.from - Location::FirstFoundation;
    return {to, static_cast<std::uint8_t>(focus.pinned | 1u << suit), -1};
}

// Each pile's top home, and the run of all its face-up cards: onto a card one
// rank up in the other colour or, led by a king, onto an empty pile. A shorter
// run lies on a face-up card, and its only other place is that card's twin
// (see ListTwinMoves).
void ExactMoves::ListPileMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    for (int p = 0; p < 7; ++p) {
        const int len = desk.PileLength(p);
        if (len == 0) continue;
        if (p != list.broughtDown && desk.Fits(desk.Top(p))) list.Add(p, len - 1, ExactDesk::ToFoundation, 0, PileHome);
        const int down = desk.FaceDown(p);
        const int lead = desk.PileCard(p, down);
        const int order = FootOrder(down);
        if (Rank(lead) == King) {
            if (down > 0 && empty >= 0) list.Add(p, down, empty, 0, order);
        } else if (holders.FootMayMove(down)) {
            holders.ForEach(lead, p, [&](int q) { list.Add(p, down, q, 0, order); });
        }
    }
}

void ExactMoves::ListTalonMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    const CardSet::Cards wanted =
        list.focus >= 0 ? CardSet::HeldBy(CardSet::Bit(desk.Top(list.focus))) : holders.Wanted(empty);
    if (!(desk.TalonCards() & wanted)) return;
    Reach reach[ExactDesk::TalonCapacity];
    const int count = ReachableTalon(desk, reach);
    for (int r = 0; r < count; ++r) {
        const int card = desk.TalonCard(reach[r].index);
        const int turns = reach[r].turns;
        const int index = reach[r].index;
        const int onPile = TalonOrder(TalonToPile, turns);
        if (desk.Fits(card))
            list.Add(Location::Waste, index, ExactDesk::ToFoundation, turns, TalonOrder(TalonHome, turns));
        if (IsSafe(desk, card)) continue;  // home is as good as anywhere else
        if (Rank(card) == King) {
            if (empty >= 0) list.Add(Location::Waste, index, empty, turns, onPile);
            continue;
        }
        holders.ForEach(card, -1, [&](int q) { list.Add(Location::Waste, index, q, turns, onPile); });
    }
}

void ExactMoves::ListFoundationMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    for (int suit = 0; suit < 4; ++suit) {
        const int count = desk.OnFoundation(suit);
        if (count == 0) continue;
        const int card = (count - 1) * 4 + suit;
        if (NothingNeeds(desk, card)) continue;  // the safe rule would send it straight home
        const auto down = [&](int q) { list.Add(Location::FirstFoundation + suit, 0, q, 0, FoundationDown); };
        if (Rank(card) == King && empty >= 0) down(empty);
        holders.ForEach(card, -1, down);
    }
}

// A card lying on the lower of two twins while the higher tops a pile: the
// moves that want the lower one open, each after the card's move onto the
// higher twin. Every other move made there ends, once settled, where the same
// move from here ends (see Settle).
void ExactMoves::ListTwinMoves(const ExactDesk& desk, const Holders& holders, Listing& list) const {
    CardSet::Cards lowerTwins = 0;  // lower twins whose higher twin tops a pile
    for (int p = 0; p < 7; ++p)
        if (desk.PileLength(p) > 0 && (desk.Top(p) & 1)) lowerTwins |= CardSet::Bit(desk.Top(p) ^ 1);
    if (!lowerTwins) return;
    Reach reach[ExactDesk::TalonCapacity];
    int reachCount = -1;  // worked out when first needed
    std::int8_t footOf[52];  // the pile whose face-up cards each card leads, or -1
    std::memset(footOf, -1, sizeof footOf);
    for (int r = 0; r < 7; ++r)
        if (desk.PileLength(r) > 0) footOf[desk.PileCard(r, desk.FaceDown(r))] = static_cast<std::int8_t>(r);
    for (int p = 0; p < 7; ++p) {
        if (!(desk.PileCards(p) & lowerTwins)) continue;
        for (int i = desk.FaceDown(p) + 1; i < desk.PileLength(p); ++i) {
            const int lower = desk.PileCard(p, i - 1);
            if (!(lowerTwins >> lower & 1)) continue;
            const int twin = desk.PileCard(p, i) ^ 1;  // the card's own twin, the only other card lower holds
            const int q = holders.pileTopped[lower ^ 1];
            const auto add = [&](int from, int index, int turns, int order) {
                list.Add(from, index, from == p ? ExactDesk::ToFoundation : p, turns, order, {p, i, q});
            };
            // Under a focus only a twin move that takes from or puts onto its
            // pile, or brings a foundation top down, is kept.
            const bool touches = list.focus < 0 || p == list.focus || q == list.focus;
            if (touches && desk.Fits(lower)) add(p, i - 1, 0, PileHome);
            if (touches && (desk.TalonCards() & CardSet::Bit(twin))) {
                if (reachCount < 0) reachCount = ReachableTalon(desk, reach);
                for (int r = 0; r < reachCount; ++r)
                    if (desk.TalonCard(reach[r].index) == twin)
                        add(Location::Waste, reach[r].index, reach[r].turns, TalonOrder(TalonToPile, reach[r].turns));
            }
            const int suit = twin & 3;
            if (desk.OnFoundation(suit) == Rank(twin) + 1 && !NothingNeeds(desk, twin))
                add(Location::FirstFoundation + suit, 0, 0, FoundationDown);
            const int foot = footOf[twin];
            if (foot >= 0 && foot != p && (touches || foot == list.focus)) {
                const int down = desk.FaceDown(foot);
                if (holders.FootMayMove(down)) add(foot, down, 0, FootOrder(down));
            }
        }
    }
}

// Each talon card that turns alone can bring to the waste top, with the
// fewest turns: on to the stock's end, then (when the mode allows a recycle)
// once more from the start; a second recycle would only repeat the first.
int ExactMoves::ReachableTalon(const ExactDesk& desk, Reach* out) const {
    const int length = desk.TalonLength();
    if (length == 0) return 0;
    if (drawOne_) return ReachableOneByOne(desk, out);
    bool seen[ExactDesk::TalonCapacity] = {};
    int count = 0;
    bool recycled = false;
    for (int waste = desk.WasteMark(), turns = 0;; ++turns) {
        if (waste > 0 && !seen[waste - 1]) {
            seen[waste - 1] = true;
            out[count++] = {waste - 1, turns};
        }
        if (waste == length) {
            if (recycled || !desk.CanRecycle()) break;
            recycled = true;
            waste = 0;
        } else {
            waste = std::min(waste + (drawOne_ ? 1 : 3), length);
        }
    }
    return count;
}

// Draw one: the waste top, then each stock card in turn, then after the
// recycle the waste cards from the bottom up; each turn (the recycle too)
// brings up the next.
int ExactMoves::ReachableOneByOne(const ExactDesk& desk, Reach* out) {
    const int length = desk.TalonLength(), mark = desk.WasteMark();
    int count = 0;
    if (mark > 0) out[count++] = {mark - 1, 0};
    for (int i = mark; i < length; ++i) out[count++] = {i, i - mark + 1};
    if (desk.CanRecycle())
        for (int i = 0; i + 1 < mark; ++i) out[count++] = {i, length - mark + 2 + i};
    return count;
}

// --- 3. Applying ---------------------------------------------------------------------------------

bool ExactMoves::MayWallIn(const ExactDesk& before, const SearchMove& move) {
    if (move.turns > 0) return true;
    if (!Location::IsPile(move.to) || Location::IsFoundation(move.from)) return false;
    return !Location::IsPile(move.from) || move.index == 0 || move.index == before.FaceDown(move.from);
}

void ExactMoves::Apply(ExactDesk& desk, const SearchMove& move, std::vector<CompactMove>& steps) const {
    if (move.twinFrom >= 0) steps.push_back(desk.PlayRun(move.twinFrom, move.twinIndex, move.twinTo));
    if (move.from == Location::Waste) {
        for (int t = 0; t < move.turns; ++t) desk.Turn(drawOne_);
        steps.insert(steps.end(), static_cast<std::size_t>(move.turns), CompactMove::StockTurn());
        steps.push_back(desk.PlayWasteTop(move.to));
    } else if (Location::IsFoundation(move.from)) {
        steps.push_back(desk.PlayFoundationTop(move.from - Location::FirstFoundation, move.to));
    } else {
        steps.push_back(desk.PlayRun(move.from, move.index, move.to));
    }
}

// --- 4. Finishing ----------------------------------------------------------------------------------

bool ExactMoves::FinishFaceUp(ExactDesk& desk, std::vector<CompactMove>& steps) const {
    ExactDesk work = desk;
    const size_t mark = steps.size();
    int idleTurns = 0;
    while (!work.IsDone()) {
        bool played = false;
        for (int p = 0; p < 7; ++p) {
            const int top = work.Top(p);
            if (top < 0 || !work.Fits(top)) continue;
            steps.push_back(work.PlayRun(p, work.PileLength(p) - 1, ExactDesk::ToFoundation));
            played = true;
        }
        const int waste = work.WasteTop();
        if (waste >= 0 && work.Fits(waste)) {
            steps.push_back(work.PlayWasteTop(ExactDesk::ToFoundation));
            played = true;
        }
        if (played) {
            idleTurns = 0;
            continue;
        }
        const bool stockEmpty = work.WasteMark() == work.TalonLength();
        if (work.TalonLength() == 0 || (stockEmpty && !work.CanRecycle()) ||
            ++idleTurns > 2 * work.TalonLength() + 2) {
            steps.resize(mark);
            return false;
        }
        steps.push_back(work.Turn(drawOne_));
    }
    desk = work;
    return true;
}
