#include "exact/HolderLayout.h"

#include <cstring>
#include <utility>

namespace {
using namespace CardSet;

constexpr int SearchSteps = 4096;

// Where each pile card lies: its pile, and the cards above and below it there.
struct Piles {
    std::int8_t pileOf[52];
    Cards above[52];
    Cards below[52];
    int bottom[7];  // -1 for an empty pile

    explicit Piles(const ExactDesk& desk) {
        std::memset(pileOf, -1, sizeof pileOf);
        for (int p = 0; p < 7; ++p) {
            const int len = desk.PileLength(p);
            bottom[p] = len ? desk.PileCard(p, 0) : -1;
            Cards under = 0;
            for (int i = 0; i < len; ++i) {
                const int card = desk.PileCard(p, i);
                pileOf[card] = static_cast<std::int8_t>(p);
                below[card] = under;
                under |= Bit(card);
            }
            for (int i = 0; i < len; ++i) {
                const int card = desk.PileCard(p, i);
                above[card] = under & ~below[card] & ~Bit(card);
            }
        }
    }
};

// A layout under way: the cards lying elsewhere, those still in place that
// hold one, the cards that must stay where they are, the piles taken (one
// still card holds there, or it is emptied) and how many were emptied.
struct Partial {
    Cards elsewhere;
    Cards stay;
    Cards fixed;
    unsigned pilesTaken;
    int emptied;
};

struct Search {
    const Piles& piles;
    const HolderLayout::Facts& facts;
    int steps = SearchSteps;

    bool Fits(const Partial& at) {
        if (--steps < 0) return true;
        for (int rank = 0; rank < 12; ++rank)
            for (const auto& [colour, other] : {std::pair{Black, Red}, std::pair{Red, Black}}) {
                const Cards holders = Rank(rank + 1) & other;
                const int need = __builtin_popcountll(at.elsewhere & Rank(rank) & colour);
                if (need <= __builtin_popcountll((at.elsewhere | at.stay) & holders)) continue;
                for (Cards free = holders & ~at.elsewhere & ~at.stay; free; free &= free - 1)
                    if (Stays(at, __builtin_ctzll(free)) || Moves(at, __builtin_ctzll(free))) return true;
                return false;
            }
        if (__builtin_popcountll(at.elsewhere & Kings) <= facts.emptyPiles + at.emptied) return true;
        for (int p = 0; p < 7; ++p)
            if (Empties(at, p)) return true;
        return false;
    }

    bool Taken(const Partial& at, int pile) const { return pile == facts.closedPile || (at.pilesTaken >> pile & 1); }

    // The cards of off not home go elsewhere, when they can.
    bool Off(Cards off, Cards& elsewhere) const {
        off &= ~facts.home;
        elsewhere |= off;
        return !(off & ~facts.moves);
    }

    bool Stays(const Partial& at, int card) {
        const int pile = piles.pileOf[card];
        if (!(facts.canStay & Bit(card)) || Taken(at, pile) || (at.elsewhere & piles.below[card])) return false;
        Partial next = {at.elsewhere, at.stay | Bit(card), at.fixed | piles.below[card], at.pilesTaken | 1u << pile,
                        at.emptied};
        return Off(piles.above[card], next.elsewhere) && Fits(next);
    }

    bool Moves(const Partial& at, int card) {
        if (!(facts.moves & ~at.fixed & Bit(card))) return false;
        return Fits({at.elsewhere | Bit(card), at.stay, at.fixed, at.pilesTaken, at.emptied});
    }

    bool Empties(const Partial& at, int pile) {
        const int bottom = piles.bottom[pile];
        if (bottom < 0 || Taken(at, pile)) return false;
        Partial next = {at.elsewhere, at.stay, at.fixed, at.pilesTaken | 1u << pile, at.emptied + 1};
        return Off(piles.above[bottom] | Bit(bottom), next.elsewhere) && Fits(next);
    }
};
}  // namespace

bool HolderLayout::Fits(const ExactDesk& desk, const Facts& facts) {
    if (facts.elsewhere & ~facts.moves) return false;
    const Piles piles(desk);
    Search search{piles, facts};
    return search.Fits({facts.elsewhere, 0, facts.fixed, 0, 0});
}
