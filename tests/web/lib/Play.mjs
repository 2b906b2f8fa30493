// Game steps a test takes through real touches, each checked in the dump.
import { CardCount, Centre, Find, LandingCard, LegalMoves, Piles, Stock, TouchPoint, Waste } from './Desk.mjs';

// The desk is dealt when all 52 cards lie somewhere and each has its rectangle.
const Dealt = (dump) =>
  dump?.desk?.Piles?.length === 7 && CardCount(dump) === 52 && dump.rects &&
  [...Array(52).keys()].every((id) => dump.rects[id]) && dump.rects.stock !== undefined;

// Waits until the game has dealt and the table is at rest. A page that never
// deals is described by its timing marks and the text it shows.
export async function Dealing(page, timeoutMs = 60000) {
  await page.waitFor('the first deal', Dealt, { timeoutMs }).catch(async (error) => {
    const marks = await page.evaluate("performance.getEntriesByType('mark').map((m) => `${m.name} at ${m.startTime.toFixed(0)} ms`)");
    const text = await page.evaluate('document.body.innerText');
    error.message += `\npage marks: ${marks.join(', ') || 'none'}; page text: "${text.trim()}"`;
    throw error;
  });
  return page.settled();
}

// Taps the stock and waits for the turn: a card (or three) goes from the stock
// to the waste, or an empty stock takes the waste back.
export async function TurnStock(page, dump) {
  const stock = Stock(dump).length;
  const waste = Waste(dump).length;
  await page.tap(Centre(dump.rects.stock));
  await page.waitFor('the stock to turn', (d) => stock > 0
    ? Stock(d).length < stock && Waste(d).length > waste
    : Stock(d).length > 0 && Waste(d).length === 0, { timeoutMs: 10000 });
  return page.settled();
}

// Taps a card and waits until it has left its place with one more move
// counted, then (unless settle is false) until the table is at rest.
export async function TapCard(page, dump, id, { settle = true } = {}) {
  const before = JSON.stringify(Where(dump, id));
  await page.tap(TouchPoint(dump, id));
  const moved = await page.waitFor(`card ${id} to leave ${before} on a tap with the move count going from ${dump.step} to ${dump.step + 1}`,
    (d) => JSON.stringify(Where(d, id)) !== before && d.step === dump.step + 1, { timeoutMs: 10000, everyMs: 20 });
  return settle ? page.settled() : moved;
}

// Drags the run led by move.id onto the card it lands on and waits until the
// whole run lies on the target pile.
export async function DragRun(page, dump, move) {
  const landing = LandingCard(dump, move);
  const run = RunOf(dump, move.id);
  await page.drag(TouchPoint(dump, move.id), Centre(dump.rects[landing.ID]));
  await page.waitFor(`the run of ${run.length} led by card ${move.id} to reach pile ${move.target}`, (d) => {
    const pile = Piles(d)[move.target].map((c) => c.ID);
    return run.every((id) => pile.includes(id));
  }, { timeoutMs: 10000 });
  return page.settled();
}

// Plays by taps (moves that turn a hidden card or free a pile, then the stock)
// until wanted(dump) picks a move; returns [dump, move]. Fails after maxActions.
export async function PlayUntil(page, dump, what, wanted, maxActions = 80) {
  for (let action = 0; action < maxActions; action++) {
    const move = wanted(dump);
    if (move) return [dump, move];
    const progress = LegalMoves(dump).find((m) => m.reveals || m.to === 'foundation' || IsWasteTop(dump, m.id));
    dump = progress ? await TapCard(page, dump, progress.id) : await TurnStock(page, dump);
  }
  throw new Error(`no ${what} in this deal after ${maxActions} actions`);
}

export const AnyMove = (dump) => LegalMoves(dump)[0];
export const RunMove = (dump) => LegalMoves(dump).find((m) => m.run >= 2 && LandingCard(dump, m));

// Where card id lies, as the dump's card record says.
function Where(dump, id) {
  const card = Find(dump, id);
  return card && [card.LocationCode, card.index];
}

// The cards that move with card id: itself and those above it on its pile.
function RunOf(dump, id) {
  const card = Find(dump, id);
  return card.LocationCode <= 6 ? Piles(dump)[card.LocationCode].slice(card.index).map((c) => c.ID) : [id];
}

const IsWasteTop = (dump, id) => Waste(dump).at(-1)?.ID === id;
