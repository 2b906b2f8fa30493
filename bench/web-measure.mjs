// Figures of the web build in headless Chromium (SwiftShader), each from a
// fresh browser profile (cold cache, no service worker yet):
//
//   first frame      ms from navigation start to the game's first drawn frame
//                    (the first draw call; the page's own marks are listed too)
//   playable deal    ms from navigation start to a dealt table that takes input
//   bytes first      bytes over the wire before the first frame
//   bytes total      bytes over the wire once the network is quiet after the deal,
//                    and the bodies the server sent (the service worker's own
//                    downloads included)
// unthrottled and throttled (20 Mbit/s down and up, 40 ms latency); then, at
// 390 x 844 with device scale 3:
//   drag fps         frames the game draws per second while a card is dragged
//   idle CPU         main-thread task time (Performance.getMetrics) and CPU of
//                    the renderer and GPU processes over 10 s with no input
//
//   node bench/web-measure.mjs [WEB_DIR]     (default build/web; npm ci in tests/web first)
// Exits 1 when a target below fails, 2 when it cannot measure.
import { resolve } from 'node:path';
import { Browser } from '../tests/web/lib/Browser.mjs';
import { StaticServer } from '../tests/web/lib/StaticServer.mjs';
import { GamePage, Phone } from '../tests/web/lib/GamePage.mjs';
import { Centre, Piles } from '../tests/web/lib/Desk.mjs';
import { Dealing } from '../tests/web/lib/Play.mjs';

const Throttled = { downloadMbps: 20, latencyMs: 40 };
const Targets = { firstFrameMs: 1500, playableMs: 4000, bytesFirst: 3e6 };
const IdleSeconds = 10;
const DragSeconds = 3;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Counts the bytes of every response as the DevTools network events report them.
class WireLog {
  #requests = new Map();
  #clock = null;

  constructor(session) {
    session.listen((method, params) => {
      if (method === 'Network.requestWillBeSent') {
        this.#clock ??= { monotonic: params.timestamp, wall: params.wallTime };
        this.#entry(params.requestId).started = params.timestamp;
      } else if (method === 'Network.dataReceived') {
        this.#entry(params.requestId).chunks.push([params.timestamp, params.encodedDataLength]);
      } else if (method === 'Network.loadingFinished') {
        Object.assign(this.#entry(params.requestId), { finished: params.timestamp, bytes: params.encodedDataLength });
      }
    });
  }

  get inFlight() { return [...this.#requests.values()].filter((r) => r.finished === undefined).length; }

  get total() { return [...this.#requests.values()].reduce((n, r) => n + (r.bytes ?? 0), 0); }

  // Bytes received before the page's wall-clock time wallMs.
  before(wallMs) {
    const until = this.#clock.monotonic + (wallMs / 1000 - this.#clock.wall);
    let bytes = 0;
    for (const r of this.#requests.values()) {
      if (r.finished !== undefined && r.finished <= until) bytes += r.bytes;
      else bytes += r.chunks.filter(([t]) => t <= until).reduce((n, [, b]) => n + b, 0);
    }
    return bytes;
  }

  #entry(id) {
    if (!this.#requests.has(id)) this.#requests.set(id, { chunks: [] });
    return this.#requests.get(id);
  }
}

// In the page: resolves with performance.now() once the dump shows 52 dealt cards and input is open.
const PlayableProbe = `new Promise((done) => {
  const check = () => {
    try {
      const d = typeof solitaire_dump === 'function' && JSON.parse(solitaire_dump());
      const { Piles = [], Foundations = [], Waste = [], Stock = [] } = d?.desk ?? {};
      const cards = [...Piles, ...Foundations].reduce((n, p) => n + p._list.length, Waste.length + Stock.length);
      if (cards === 52 && !d.inputBlocked && d.rects) return done(performance.now());
    } catch (e) { /* the game is not up yet */ }
    setTimeout(check, 10);
  };
  check();
})`;

// In the page: resolves with the time of the game's first drawn frame, once there is one.
const FirstFrameProbe = `new Promise((done) => {
  const check = () => (__frameProbe.firstFrameAt !== null ? done(__frameProbe.firstFrameAt) : setTimeout(check, 10));
  check();
})`;

// The game's own timing marks (performance.mark), by name.
const GameMarks = `Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]))`;

// Waits (at most a minute) until for 2 s the page has had no request open and
// the server has sent nothing, the service worker's own copying included.
async function NetworkQuiet(server, wire) {
  let sent = -1;
  for (let quiet = 0, step = 0; quiet < 10 && step < 300; step++) {
    await sleep(200);
    quiet = wire.inFlight || server.bytesSent !== sent ? 0 : quiet + 1;
    sent = server.bytesSent;
  }
}

async function Loading(server, network) {
  const served = server.bytesSent;
  const browser = await Browser.Launch();
  try {
    const page = await GamePage.Open(browser, Phone);
    const wire = new WireLog(page.session);
    await page.session.send('Network.setCacheDisabled', { cacheDisabled: true });
    if (network) await page.network(network);
    await page.goto(server.url, 120000);
    const playableMs = await page.evaluate(PlayableProbe);
    const firstFrameMs = await page.evaluate(FirstFrameProbe);
    const origin = await page.evaluate('performance.timeOrigin');
    await NetworkQuiet(server, wire);
    const marks = await page.evaluate(GameMarks);
    return { firstFrameMs, playableMs, marks, bytesFirst: wire.before(origin + firstFrameMs), bytesTotal: wire.total,
      bytesServed: server.bytesSent - served };
  } finally {
    await browser.close();
  }
}

// CPU seconds of the renderer and GPU processes, as the browser counts them.
async function ProcessCpu(browser) {
  const { processInfo } = await browser.cdp.send('SystemInfo.getProcessInfo');
  return processInfo.filter((p) => p.type === 'renderer' || p.type === 'GPU').reduce((n, p) => n + p.cpuTime, 0);
}

async function Playing(server) {
  const browser = await Browser.Launch();
  try {
    const page = await GamePage.Open(browser, Phone);
    await page.goto(server.url, 120000);
    const dump = await Dealing(page);
    await sleep(2000);
    const idle = await Idle(browser, page);
    const dragFps = await DragFps(page, dump);
    return { dragFps, ...idle };
  } finally {
    await browser.close();
  }
}

async function Idle(browser, page) {
  await page.session.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await page.session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const frames = () => page.evaluate('__frameProbe.frames');
  const [m0, cpu0, f0] = [await metrics(), await ProcessCpu(browser), await frames()];
  await sleep(IdleSeconds * 1000);
  const [m1, cpu1, f1] = [await metrics(), await ProcessCpu(browser), await frames()];
  return {
    idleTaskMs: (m1.TaskDuration - m0.TaskDuration) * 1000,
    idleScriptMs: (m1.ScriptDuration - m0.ScriptDuration) * 1000,
    idleProcessCpuMs: (cpu1 - cpu0) * 1000,
    idleFrames: f1 - f0,
  };
}

// Drags the top card of the longest pile around a circle for DragSeconds, one touch move per 16 ms.
async function DragFps(page, dump) {
  const pile = Piles(dump).reduce((a, b) => (b.length > a.length ? b : a));
  const from = Centre(dump.rects[pile.at(-1).ID]);
  const frames = () => page.evaluate('__frameProbe.frames');
  const session = page.session;
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  const f0 = await frames();
  const start = Date.now();
  while (Date.now() - start < DragSeconds * 1000) {
    const angle = ((Date.now() - start) / 1000) * Math.PI;
    const point = { x: from.x + 60 * Math.sin(angle), y: from.y - 60 + 60 * Math.cos(angle) };
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
    await sleep(16);
  }
  const fps = ((await frames()) - f0) / ((Date.now() - start) / 1000);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return fps;
}

const Row = (name, value, unit, target) =>
  `${name.padEnd(46)}${value.toFixed(unit === 'bytes' ? 0 : 1).padStart(12)} ${unit.padEnd(6)}${target ?? ''}`;
const Check = (value, limit) => `target < ${limit}  ${value < limit ? 'ok' : 'FAILS'}`;

async function Main() {
  const server = await StaticServer.Start(resolve(process.argv[2] ?? 'build/web'));
  try {
    const plain = await Loading(server, null);
    const slow = await Loading(server, Throttled);
    const play = await Playing(server);
    console.log(Row('first frame, unthrottled', plain.firstFrameMs, 'ms'));
    console.log(Row('playable deal, unthrottled', plain.playableMs, 'ms'));
    console.log(Row('first frame, 20 Mbit/s 40 ms', slow.firstFrameMs, 'ms', Check(slow.firstFrameMs, Targets.firstFrameMs)));
    console.log(Row('playable deal, 20 Mbit/s 40 ms', slow.playableMs, 'ms', Check(slow.playableMs, Targets.playableMs)));
    for (const [name, at] of Object.entries(slow.marks)) console.log(Row(`mark ${name}, 20 Mbit/s 40 ms`, at, 'ms'));
    console.log(Row('bytes before the first frame', slow.bytesFirst, 'bytes', Check(slow.bytesFirst, Targets.bytesFirst)));
    console.log(Row('bytes in all, page', plain.bytesTotal, 'bytes'));
    console.log(Row('bytes served, page + service worker', plain.bytesServed, 'bytes'));
    console.log(Row('frames per second dragging', play.dragFps, 'fps'));
    console.log(Row(`page task time, ${IdleSeconds} s idle`, play.idleTaskMs, 'ms'));
    console.log(Row(`page script time, ${IdleSeconds} s idle`, play.idleScriptMs, 'ms'));
    console.log(Row(`renderer + GPU CPU, ${IdleSeconds} s idle`, play.idleProcessCpuMs, 'ms'));
    console.log(Row(`frames drawn, ${IdleSeconds} s idle`, play.idleFrames, 'frames'));
    const failed = slow.firstFrameMs >= Targets.firstFrameMs || slow.playableMs >= Targets.playableMs ||
      slow.bytesFirst >= Targets.bytesFirst;
    process.exitCode = failed ? 1 : 0;
  } finally {
    await server.stop();
  }
}

Main().catch((error) => {
  console.error(`web-measure: ${error.stack ?? error}`);
  process.exit(2);
});
