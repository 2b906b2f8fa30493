// Browser tests of the web build: headless Chromium in a phone's shape with
// touch emulation plays the real game served from 127.0.0.1, checking each
// step through the page's solitaire_dump() hook.
//
//   node tests/web/web.test.mjs [WEB_DIR] [SHOTS_DIR]
// WEB_DIR is the built game (default build/web); screenshots for a person to
// look at go to SHOTS_DIR (default build/web-shots). $CHROMIUM names the browser.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Browser } from './lib/Browser.mjs';
import { StaticServer } from './lib/StaticServer.mjs';
import { GamePage, Phone, PhoneLandscape, Tablet } from './lib/GamePage.mjs';
import { Find } from './lib/Desk.mjs';
import { AnyMove, Dealing, DragRun, PlayUntil, RunMove, TapCard, TurnStock } from './lib/Play.mjs';

const webDir = resolve(process.argv[2] ?? 'build/web');
const shotsDir = resolve(process.argv[3] ?? 'build/web-shots');
const RunLimitMs = 10 * 60 * 1000;

// The whole run is bounded: a hung browser fails the run instead of CI's clock.
setTimeout(() => {
  console.error(`browser tests still running after ${RunLimitMs / 60000} minutes: stopping`);
  process.exit(1);
}, RunLimitMs).unref();
for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => process.exit(1));

// Every card rectangle that is not wholly inside the screen, as "ID [x, y, w, h]".
function OffScreen(dump, { width, height }) {
  const slack = 0.5;
  return Object.entries(dump.rects)
    .filter(([, [x, y, w, h]]) => x < -slack || y < -slack || x + w > width + slack || y + h > height + slack)
    .map(([id, rect]) => `${id} ${JSON.stringify(rect)}`);
}

// The horizontal extent of the table: every card and the stock.
// The widest card as a share of the screen's width. A table as wide as the
// width allows makes cards about 13% of it (seven piles and their gaps); the
// shrunk, centred table it replaces made them 8%. Unlike the span of the
// cards, this holds whichever piles the game in progress has emptied.
function CardWidthShare(dump, screen) {
  return Math.max(...Object.values(dump.rects).map(([, , w]) => w)) / screen.width;
}

const Snapshot = (dump) => JSON.stringify({ desk: dump.desk, step: dump.step });

describe('the web build in a phone browser', { timeout: RunLimitMs }, () => {
  let server;
  let browser;
  let page;
  let dump;

  before(async () => {
    assert.ok(existsSync(join(webDir, 'index.html')), `no web build in ${webDir} (make web-build)`);
    mkdirSync(shotsDir, { recursive: true });
    server = await StaticServer.Start(webDir);
    browser = await Browser.Launch();
    page = await GamePage.Open(browser, Phone);
  });

  // Later steps play on from the first deal (without one they would only
  // repeat its failure), each from the table as it stands.
  async function Resume(t) {
    if (!dump) t.skip('the game never dealt');
    else dump = await page.settled();
    return Boolean(dump);
  }

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  it('boots and deals with every card on the phone screen', { timeout: 90000 }, async () => {
    await page.goto(server.url);
    dump = await Dealing(page).catch(async (error) => {
      await page.screenshot(join(shotsDir, 'boot-failure.png'));
      error.message += `; screenshot ${shotsDir}/boot-failure.png`;
      throw error;
    });
    assert.equal(dump.step, 0);
    assert.deepEqual(OffScreen(dump, Phone), []);
    await page.screenshot(join(shotsDir, 'phone-390x844.png'));
  });

  it('moves a card with a legal move when it is tapped', { timeout: 120000 }, async (t) => {
    if (!(await Resume(t))) return;
    let move;
    [dump, move] = await PlayUntil(page, dump, 'legal card move', AnyMove);
    const step = dump.step;
    dump = await TapCard(page, dump, move.id);
    assert.equal(dump.step, step + 1);
  });

  it('turns the stock when it is tapped', { timeout: 60000 }, async (t) => {
    if (!(await Resume(t))) return;
    const step = dump.step;
    dump = await TurnStock(page, dump);
    assert.equal(dump.step, step + 1);
  });

  it('moves a whole run when it is dragged onto another pile', { timeout: 180000 }, async (t) => {
    if (!(await Resume(t))) return;
    let move;
    [dump, move] = await PlayUntil(page, dump, 'run with a legal move', RunMove);
    const step = dump.step;
    dump = await DragRun(page, dump, move);
    assert.equal(dump.step, step + 1);
    assert.equal(Find(dump, move.id).LocationCode, move.target);
  });

  it('brings the game in progress back after a reload', { timeout: 90000 }, async (t) => {
    if (!(await Resume(t))) return;
    assert.ok(dump.step > 0);
    const before = Snapshot(dump);
    await page.reload();
    dump = await Dealing(page);
    assert.equal(Snapshot(dump), before);
  });

  it('loses nothing when the tab is closed right after a move and opened again', { timeout: 120000 }, async (t) => {
    if (!(await Resume(t))) return;
    const [ready, move] = await PlayUntil(page, dump, 'legal card move', AnyMove);
    const moved = await TapCard(page, ready, move.id, { settle: false });
    await page.close();
    page = await GamePage.Open(browser, Phone);
    await page.goto(server.url);
    dump = await Dealing(page);
    assert.equal(dump.step, moved.step);
    assert.deepEqual(Find(dump, move.id), Find(moved, move.id));
  });

  it('loses nothing when the tab is killed after a move', { timeout: 120000 }, async (t) => {
    if (!(await Resume(t))) return;
    const [ready, move] = await PlayUntil(page, dump, 'legal card move', AnyMove);
    const before = Snapshot(await TapCard(page, ready, move.id));
    await page.kill();
    page = await GamePage.Open(browser, Phone);
    await page.goto(server.url);
    dump = await Dealing(page);
    assert.equal(Snapshot(dump), before);
  });

  it('keeps every card on screen when the phone turns to landscape', { timeout: 60000 }, async (t) => {
    if (!(await Resume(t))) return;
    await page.setScreen(PhoneLandscape);
    dump = await page.waitFor('every card inside the landscape screen',
      (d) => OffScreen(d, PhoneLandscape).length === 0, { timeoutMs: 10000 })
      .catch(async (error) => {
        const last = await page.dump();
        assert.fail(`${error.message.split(';')[0]}; off screen: ${OffScreen(last, PhoneLandscape).join(', ')}`);
      });
    await page.settled();
    await page.screenshot(join(shotsDir, 'phone-844x390.png'));
  });

  it('uses a tablet screen with every card on it', { timeout: 60000 }, async (t) => {
    if (!(await Resume(t))) return;
    await page.setScreen(Tablet);
    dump = await page.waitFor('every card inside the tablet screen', (d) => OffScreen(d, Tablet).length === 0,
      { timeoutMs: 10000 });
    dump = await page.settled();
    const share = CardWidthShare(dump, Tablet);
    assert.ok(share >= 0.12, `cards are ${(share * 100).toFixed(1)}% of the tablet's width`);
    await page.screenshot(join(shotsDir, 'tablet-820x1180.png'));
    await page.setScreen(Phone);
  });

  it('boots on a second visit with the network off', { timeout: 90000 }, async (t) => {
    if (!(await Resume(t))) return;
    await page.evaluate('navigator.serviceWorker.ready.then(() => true)');
    await page.close();
    await server.stop();
    page = await GamePage.Open(browser, Phone);
    await page.network({ offline: true });
    await page.goto(server.url).catch((error) => assert.fail(`the offline visit did not load: ${error.message}`));
    dump = await Dealing(page);
    assert.deepEqual(OffScreen(dump, Phone), []);
  });

  it('threw no errors in the page', () => {
    assert.ok(page, 'no page was opened');
    assert.deepEqual(page.errors, []);
  });
});
