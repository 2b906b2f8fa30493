#include "exact/ExactMoves.h"

#include <algorithm>
#include <cstring>

#include "exact/CardSet.h"
#include "model/CardId.h"

// Index: 1. safe foundation moves  2. listing  3. applying  4. finishing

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
constexpr int ShuffleFaceUp = 10;
constexpr int FoundationDown = 0;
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
    std::uint64_t heldBy[7];     // bit c: pile p's top could take card c
    std::uint64_t fit;           // bit c: card c fits its foundation

    explicit Holders(const ExactDesk& desk) : fit(FittingCards(desk)) {
        std::memset(pileTopped, -1, sizeof pileTopped);
        for (int p = 0; p < 7; ++p) {
            const int top = desk.Top(p);
            heldBy[p] = 0;
            if (top < 0) continue;
            pileTopped[top] = static_cast<std::int8_t>(p);
            heldBy[p] = CardSet::HeldBy(CardSet::Bit(top));
            held |= heldBy[p];
        }
    }
    // The cards the tops of piles (bit q: pile q) could take.
    std::uint64_t HeldOn(unsigned piles) const {
        std::uint64_t cards = 0;
        for (; piles; piles &= piles - 1) cards |= heldBy[__builtin_ctz(piles)];
        return cards;
    }
    // Of the cards held (those the tops of piles could take, or more), the
    // ones moves onto piles (empty: the empty pile a king would take) or,
    // with home, to their foundations could take.
    std::uint64_t Wanted(std::uint64_t held, unsigned piles, bool home, int empty) const {
        const std::uint64_t kings = empty >= 0 && (piles >> empty & 1) ? CardSet::Kings : 0;
        return held | kings | (home ? fit : 0);
    }
    // Calls take(q) for each pile q of piles (bit q) whose top could take card, lower pile first.
    template <class Take> void ForEach(int card, unsigned piles, Take take) const {
        if (!(held >> card & 1)) return;
        const int first = (Rank(card) + 1) * 4 + (IsRed(card) ? 0 : 2);
        const int a = pileTopped[first], b = pileTopped[first + 1];
        const int lower = std::min(a, b), higher = std::max(a, b);
        if (lower >= 0 && (piles >> lower & 1)) take(lower);
        if (higher >= 0 && (piles >> higher & 1)) take(higher);
    }
};

// The moves one listing gathers, and which of them it keeps: under a focus
// only those from or onto its pile and those bringing a foundation top down,
// but not the card it brought down sent straight back; and none from or onto
// a pile, nor taking a foundation top, that an earlier visit tried (see List).
struct ExactMoves::Listing {
    static constexpr int Most = 3 * 52;  // a card has three at most: home and onto two piles
    SearchMove moves[Most];
    int count = 0;
    unsigned open;  // bit p: no earlier visit tried the moves from or onto pile p
    std::uint8_t triedSuits;
    int focus;
    bool broughtDown;

    Listing(const SearchFocus& f, const MovesTried& tried)
        : open(0x7Fu & ~unsigned{tried.piles}), triedSuits(tried.suits), focus(f.pile), broughtDown(f.suit >= 0) {}
    void Add(int from, int index, int to, int turns, int order) {
        moves[count++] = Make(from, index, to, turns, order);
    }
    // The piles a move from pile from (-1: from the talon) may put cards on.
    unsigned Targets(int from) const {
        if (from >= 0 && !(open >> from & 1)) return 0;
        return focus < 0 || from == focus ? open : open & 1u << focus;
    }
    // Whether a move from pile from (-1: from the talon) may take its card home.
    bool MayGoHome(int from) const {
        if (focus < 0) return from < 0 || (open >> from & 1);
        return from == focus && !broughtDown && (open >> from & 1);
    }
    bool SuitTried(int suit) const { return triedSuits >> suit & 1; }
};

// --- 1. Safe foundation moves ---------------------------------------------------------------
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

// --- 2. Listing --------------------------------------------------------------------------------

void ExactMoves::List(const ExactDesk& desk, const SearchFocus& focus, const MovesTried& tried,
                      std::uint64_t shake, std::vector<SearchMove>& out) const {
    const int empty = focus.Active() && desk.PileLength(focus.pile) == 0 ? focus.pile : FirstEmptyPile(desk);
    const Holders holders(desk);
    Listing list(focus, tried);
    ListPileMoves(desk, holders, empty, list);
    ListTalonMoves(desk, holders, empty, list);
    ListFoundationMoves(desk, holders, empty, list);
    SearchMove* const end = list.moves + list.count;
    if (shake)
        for (SearchMove* m = list.moves; m != end; ++m)
            m->order = static_cast<std::int16_t>(m->order + Noise(*m, shake));
    SortBestFirst(list.moves, end);
    out.insert(out.end(), list.moves, end);
}

SearchFocus ExactMoves::FocusAfter(const ExactDesk& before, const SearchFocus& focus, const SearchMove& move) const {
    if (!Location::IsPile(move.to)) return {};
    const auto to = static_cast<std::int8_t>(move.to);
    if (Location::IsPile(move.from)) {
        const bool turnsNone = move.index > before.FaceDown(move.from) || move.index == 0;
        return turnsNone ? SearchFocus{move.from, -1, 0} : SearchFocus{};
    }
    if (Location::IsFoundation(move.from)) {
        const int suit = move.from - Location::FirstFoundation;
        return {to, static_cast<std::int8_t>(suit), static_cast<std::uint8_t>(focus.pinned | 1u << suit)};
    }
    return TalonIsASet(before) ? SearchFocus{to, -1, 0} : SearchFocus{};
}

void ExactMoves::ListPileMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    const bool gapUseful = SomeKingNeedsAPile(desk);
    // What the focus pile's top could take, or, with no focus or from the
    // focus pile, what any open pile's could (a pile's own top takes none of
    // its face-up cards, so its own held cards do no harm).
    const std::uint64_t heldOpen = holders.HeldOn(list.open);
    const std::uint64_t heldFocus = list.focus >= 0 ? holders.HeldOn(list.open & 1u << list.focus) : 0;
    for (int p = 0; p < 7; ++p) {
        const unsigned targets = list.Targets(p) & ~(1u << p);
        const bool home = list.MayGoHome(p);
        const std::uint64_t held = list.focus < 0 || p == list.focus ? heldOpen : heldFocus;
        const std::uint64_t wanted = holders.Wanted(targets ? held : 0, targets, home, empty);
        if (!(desk.PileCards(p) & wanted)) continue;
        const int len = desk.PileLength(p);
        const int down = desk.FaceDown(p);
        for (int i = down; i < len; ++i) {
            const int card = desk.PileCard(p, i);
            if (!(wanted >> card & 1)) continue;
            const int order = i == down && down > 0 ? UncoverFaceDown + down : (i == 0 ? EmptyAPile : ShuffleFaceUp);
            if (i + 1 == len && home && desk.Fits(card)) list.Add(p, i, ExactDesk::ToFoundation, 0, PileHome);
            if (Rank(card) == King) {
                if (i > 0 && empty >= 0 && (targets >> empty & 1)) list.Add(p, i, empty, 0, order);
                continue;
            }
            if (i == 0 && !gapUseful) continue;
            holders.ForEach(card, targets, [&](int q) { list.Add(p, i, q, 0, order); });
        }
    }
}

void ExactMoves::ListTalonMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    const unsigned targets = list.Targets(-1);
    const bool home = list.MayGoHome(-1);
    const std::uint64_t wanted = holders.Wanted(holders.HeldOn(targets), targets, home, empty);
    if (!(desk.TalonCards() & wanted)) return;
    Reach reach[ExactDesk::TalonCapacity];
    const int count = ReachableTalon(desk, reach);
    for (int r = 0; r < count; ++r) {
        const int card = desk.TalonCard(reach[r].index);
        if (!(wanted >> card & 1)) continue;
        const int turns = reach[r].turns;
        const int cost = std::min(turns, 40);
        const int index = reach[r].index;
        if (home && desk.Fits(card))
            list.Add(Location::Waste, index, ExactDesk::ToFoundation, turns, TalonHome - cost);
        if (IsSafe(desk, card)) continue;  // home is as good as anywhere else
        if (Rank(card) == King) {
            if (empty >= 0 && (targets >> empty & 1)) list.Add(Location::Waste, index, empty, turns, TalonToPile - cost);
            continue;
        }
        holders.ForEach(card, targets, [&](int q) { list.Add(Location::Waste, index, q, turns, TalonToPile - cost); });
    }
}

void ExactMoves::ListFoundationMoves(const ExactDesk& desk, const Holders& holders, int empty, Listing& list) const {
    for (int suit = 0; suit < 4; ++suit) {
        const int count = desk.OnFoundation(suit);
        if (count == 0 || list.SuitTried(suit)) continue;
        const int card = (count - 1) * 4 + suit;
        if (NothingNeeds(desk, card)) continue;  // the safe rule would send it straight home
        const auto down = [&](int q) { list.Add(Location::FirstFoundation + suit, 0, q, 0, FoundationDown); };
        if (Rank(card) == King && empty >= 0 && (list.open >> empty & 1)) down(empty);
        holders.ForEach(card, list.open, down);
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
    if (!Location::IsPile(move.to)) return false;
    return !Location::IsPile(move.from) || move.index == 0 || move.index == before.FaceDown(move.from);
}

void ExactMoves::Apply(ExactDesk& desk, const SearchMove& move, std::vector<CompactMove>& steps) const {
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
