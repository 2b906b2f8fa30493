// One tab of the game: screen emulation, touches, the page's dump hook and
// screenshots, each bounded in time.
import { writeFileSync } from 'node:fs';
import { FrameProbeSource } from './FrameProbe.mjs';

export const Phone = { width: 390, height: 844, deviceScaleFactor: 3 };
export const PhoneLandscape = { width: 844, height: 390, deviceScaleFactor: 3 };
export const Tablet = { width: 820, height: 1180, deviceScaleFactor: 2 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// How long the game must have drawn nothing for the table to count as at rest.
const QuietMs = 250;

export class GamePage {
  // Opens a tab, makes it a touch phone of the given screen and installs the frame probe.
  static async Open(browser, screen = Phone) {
    const { targetId, session } = await browser.newTab();
    const page = new GamePage(browser, targetId, session);
    await Promise.all(['Inspector.enable', 'Page.enable', 'Runtime.enable', 'Network.enable'].map((m) => session.send(m)));
    await session.send('Page.addScriptToEvaluateOnNewDocument', { source: FrameProbeSource });
    await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await page.setScreen(screen);
    return page;
  }

  constructor(browser, targetId, session) {
    this.browser = browser;
    this.targetId = targetId;
    this.session = session;
    this.errors = [];
    this.console = [];
    session.listen((method, params) => {
      if (method === 'Runtime.exceptionThrown') this.errors.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
      if (method === 'Runtime.consoleAPICalled') {
        const text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.console = [...this.console.slice(-19), `${params.type}: ${text}`];
      }
    });
  }

  async setScreen({ width, height, deviceScaleFactor }) {
    const landscape = width > height;
    await this.session.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor, mobile: true,
      screenWidth: width, screenHeight: height,
      screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
    });
  }

  async goto(url, timeoutMs = 30000) {
    const loaded = this.session.waitFor('Page.loadEventFired', { timeoutMs });
    const { errorText } = await this.session.send('Page.navigate', { url });
    if (errorText) throw new Error(`opening ${url} failed: ${errorText}`);
    await loaded;
  }

  async reload(timeoutMs = 30000) {
    const loaded = this.session.waitFor('Page.loadEventFired', { timeoutMs });
    await this.session.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  async close() { await this.browser.closeTab(this.targetId); }

  // Ends the tab's renderer the way a phone kills a background tab (no
  // pagehide, no unload), then closes what is left of the tab.
  async kill() {
    const crashed = this.session.waitFor('Inspector.targetCrashed', { timeoutMs: 10000 });
    this.session.send('Page.crash').catch(() => { /* the renderer dies before it answers */ });
    await crashed;
    await this.close();
  }

  // Evaluates a JavaScript expression in the page and returns its value (awaiting promises).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.session.send('Runtime.evaluate', {
      expression, returnByValue: true, awaitPromise: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // The game's dump as an object, or null while the page has no dump hook yet.
  async dump() {
    const text = await this.evaluate("typeof solitaire_dump === 'function' ? solitaire_dump() : null");
    return text ? JSON.parse(text) : null;
  }

  // Polls the dump until ready(dump) (which may be async) holds; fails after timeoutMs naming what it waited for.
  async waitFor(what, ready, { timeoutMs = 20000, everyMs = 100 } = {}) {
    const deadline = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = await this.dump().catch(() => null) ?? last;
      if (last && await ready(last)) return last;
      if (Date.now() > deadline) {
        const errors = this.errors.length ? `\npage errors:\n${this.errors.join('\n')}` : '';
        const lines = this.console.length ? `\nlast console lines:\n${this.console.join('\n')}` : '';
        throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}; last dump: ${JSON.stringify(last)}${errors}${lines}`);
      }
      await sleep(everyMs);
    }
  }

  // Waits until nothing moves: input is accepted, two dumps a moment apart
  // show the same cards in the same places, and the game has drawn no frame
  // for a while (it draws only while something changes, so a card turning
  // face up, which moves no rectangle, still counts as moving).
  async settled(timeoutMs = 15000) {
    let previous = '';
    return this.waitFor('the table to come to rest', async (dump) => {
      const now = JSON.stringify([dump.desk, dump.rects]);
      const still = now === previous && !dump.inputBlocked && await this.quietFor(QuietMs);
      previous = now;
      return still;
    }, { timeoutMs, everyMs: 150 });
  }

  // True when the game has drawn nothing for the last ms milliseconds.
  async quietFor(ms) {
    return this.evaluate(`performance.now() - (__frameProbe.lastFrameAt ?? 0) >= ${ms}`);
  }

  async tap({ x, y }) {
    await this.#touch('touchStart', [{ x, y }]);
    await sleep(50);
    await this.#touch('touchEnd', []);
  }

  // Presses at from, moves to to in steps one frame apart, and lifts there.
  async drag(from, to, { steps = 12, stepMs = 16 } = {}) {
    await this.#touch('touchStart', [from]);
    for (let i = 1; i <= steps; i++) {
      await sleep(stepMs);
      const t = i / steps;
      await this.#touch('touchMove', [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
    }
    await sleep(stepMs);
    await this.#touch('touchEnd', []);
  }

  async screenshot(file) {
    const { data } = await this.session.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  // Network emulation of this tab: { offline } or { downloadMbps, latencyMs }.
  async network({ offline = false, downloadMbps = 0, latencyMs = 0 } = {}) {
    const bytesPerSecond = downloadMbps ? (downloadMbps * 1e6) / 8 : -1;
    await this.session.send('Network.emulateNetworkConditions', {
      offline, latency: latencyMs, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
    });
  }

  #touch(type, points) {
    return this.session.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(({ x, y }) => ({ x, y })) });
  }
}
