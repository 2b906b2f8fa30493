// Reading the game's dump: the desk's lists, the cards' rectangles, and the
// few Klondike rules a test needs to pick a card that has a legal move.
//
// Card ID 0..51: rank = ID / 4 (0 ace .. 12 king), suit = ID % 4; suits 0 and
// 1 share one colour. Locations: 0..6 piles, 7..10 foundations, 11 waste,
// 12 stock. Status 2 (face down in a pile) and 5 (in the stock) hide a card.

const Rank = (id) => Math.floor(id / 4);
const Suit = (id) => id % 4;
const Red = (id) => Suit(id) >= 2;
const FaceUp = (card) => card.status !== 2 && card.status !== 5;

export const Piles = (dump) => dump.desk.Piles.map((pile) => pile._list);
export const Foundations = (dump) => dump.desk.Foundations.map((pile) => pile._list);
export const Waste = (dump) => dump.desk.Waste;
export const Stock = (dump) => dump.desk.Stock;
export const CardCount = (dump) =>
  [...Piles(dump), ...Foundations(dump), Waste(dump), Stock(dump)].reduce((n, list) => n + list.length, 0);

// Where card ID lies: { LocationCode, index, status }, or null.
export function Find(dump, id) {
  for (const list of [...Piles(dump), ...Foundations(dump), Waste(dump), Stock(dump)]) {
    const card = list.find((c) => c.ID === id);
    if (card) return card;
  }
  return null;
}

const Top = (list) => list[list.length - 1];

// True when card (with the run above it) may go onto pile: one rank below the
// pile's face-up top in the other colour, or a king onto an empty pile.
function FitsPile(id, pile) {
  const top = Top(pile);
  if (!top) return Rank(id) === 12;
  return FaceUp(top) && Rank(top.ID) === Rank(id) + 1 && Red(top.ID) !== Red(id);
}

function FitsFoundation(id, foundation) {
  const top = Top(foundation);
  return top ? Suit(top.ID) === Suit(id) && Rank(top.ID) + 1 === Rank(id) : Rank(id) === 0;
}

// Every legal move of the face-up cards: { id, run (cards that move with it,
// itself included), to: 'pile' | 'foundation', target (index), reveals
// (a face-down card or an empty pile is left behind) }.
export function LegalMoves(dump) {
  const piles = Piles(dump);
  const moves = [];
  const consider = (id, run, from, reveals) => {
    piles.forEach((pile, target) => {
      if (target !== from && FitsPile(id, pile)) moves.push({ id, run, to: 'pile', target, reveals });
    });
    if (run === 1) {
      Foundations(dump).forEach((foundation, target) => {
        if (FitsFoundation(id, foundation)) moves.push({ id, run, to: 'foundation', target, reveals });
      });
    }
  };
  piles.forEach((pile, from) => {
    pile.forEach((card, index) => {
      if (!FaceUp(card)) return;
      // Moving the lowest face-up card turns a hidden one or frees the pile
      // (a king alone on its pile frees nothing).
      const below = pile[index - 1];
      consider(card.ID, pile.length - index, from, below ? !FaceUp(below) : Rank(card.ID) !== 12);
    });
  });
  const waste = Top(Waste(dump));
  if (waste) consider(waste.ID, 1, -1, false);
  return moves;
}

// The card that the move lands on (the target pile's top card), or null for
// an empty slot or a foundation.
export function LandingCard(dump, move) {
  if (move.to !== 'pile') return null;
  return Top(Piles(dump)[move.target]) ?? null;
}

// The point to touch a card: the middle of the part of it not covered by the
// next card of its pile.
export function TouchPoint(dump, id) {
  const [x, y, w, h] = dump.rects[id];
  const card = Find(dump, id);
  const above = card && card.LocationCode <= 6 ? Piles(dump)[card.LocationCode][card.index + 1] : null;
  const visible = above ? Math.max(4, dump.rects[above.ID][1] - y) : h;
  return { x: x + w / 2, y: y + Math.min(visible, h) / 2 };
}

export const Centre = ([x, y, w, h]) => ({ x: x + w / 2, y: y + h / 2 });
