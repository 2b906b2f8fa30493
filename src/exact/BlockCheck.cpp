#include "exact/BlockCheck.h"

// The least fixed point of "goes home" and "can leave" over the 52 cards,
// found by sweeping until nothing changes.

namespace {
constexpr int King = 12;

enum class Place : std::uint8_t { Pile, Talon, Foundation };

struct Cards {
    Place place[52];
    std::int8_t pile[52];
    std::int8_t index[52];
    bool home[52];
    bool leaves[52];
    bool faceUp[52];
};

void Locate(const ExactDesk& desk, Cards& c) {
    for (int card = 0; card < 52; ++card) {
        c.place[card] = Place::Talon;
        c.home[card] = (card >> 2) < desk.OnFoundation(card & 3);
        c.leaves[card] = false;
        c.faceUp[card] = true;
        if (c.home[card]) c.place[card] = Place::Foundation;
    }
    for (int p = 0; p < 7; ++p) {
        for (int i = 0; i < desk.PileLength(p); ++i) {
            const int card = desk.PileCard(p, i);
            c.place[card] = Place::Pile;
            c.pile[card] = static_cast<std::int8_t>(p);
            c.index[card] = static_cast<std::int8_t>(i);
            c.faceUp[card] = i >= desk.FaceDown(p);
        }
    }
}

// Whether the card can become its pile's top: the card on it can leave (with what lies on it).
bool Reachable(const ExactDesk& desk, const Cards& c, int card) {
    if (c.place[card] != Place::Pile) return true;
    const int above = c.index[card] + 1;
    return above == desk.PileLength(c.pile[card]) || c.leaves[desk.PileCard(c.pile[card], above)];
}

bool CanBeAPileTop(const ExactDesk& desk, const Cards& c, int card) {
    switch (c.place[card]) {
        case Place::Pile: return Reachable(desk, c, card);
        case Place::Talon: return c.leaves[card] || c.home[card];
        case Place::Foundation: return true;
    }
    return false;
}

bool CanLeave(const ExactDesk& desk, const Cards& c, int card, bool pileCanEmpty) {
    if (c.home[card]) return true;
    if (card >> 2 == King) return pileCanEmpty;
    const int onto = ((card >> 2) + 1) * 4 + ((card & 3) >= 2 ? 0 : 2);
    return CanBeAPileTop(desk, c, onto) || CanBeAPileTop(desk, c, onto + 1);
}

// A face-up pile card leaves with the run on it; any other card must be
// reachable first. Going home needs the card below, so those sweep upwards;
// leaving needs the cards one rank up, so those sweep downwards.
bool Sweep(const ExactDesk& desk, Cards& c) {
    bool changed = false;
    for (int card = 0; card < 52; ++card)
        if (!c.home[card] && ((card >> 2) == 0 || c.home[card - 4]) && Reachable(desk, c, card))
            c.home[card] = changed = true;
    bool pileCanEmpty = false;
    for (int p = 0; p < 7; ++p)
        pileCanEmpty = pileCanEmpty || desk.PileLength(p) == 0 || c.leaves[desk.PileCard(p, 0)];
    for (int card = 51; card >= 0; --card)
        if (!c.leaves[card] && (c.faceUp[card] || Reachable(desk, c, card)) && CanLeave(desk, c, card, pileCanEmpty))
            c.leaves[card] = changed = true;
    return changed;
}
}  // namespace

bool BlockCheck::Hopeless(const ExactDesk& desk) {
    Cards c;
    Locate(desk, c);
    while (Sweep(desk, c)) {
    }
    for (bool home : c.home)
        if (!home) return true;
    return false;
}
