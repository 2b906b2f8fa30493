// Headless Chromium started for one test run: a fresh profile folder, the
// DevTools endpoint on 127.0.0.1 only, and every process of the browser ended
// and the profile removed by close(), or by the leash below when the test
// process dies first.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Cdp } from './Cdp.mjs';

// The browser named by $CHROMIUM, else the first of Debian's names on PATH.
function FindChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not installed under this name */ }
  }
  throw new Error('Chromium not found: install Debian\'s chromium (scripts/install-deps.sh) or set CHROMIUM');
}

function LaunchArguments(profile) {
  const args = [
    '--headless=new',
    '--enable-unsafe-swiftshader',
    '--use-angle=swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--disable-extensions',
    '--disable-quic',
    '--disable-dev-shm-usage',
    '--no-first-run',
    '--no-default-browser-check',
    '--mute-audio',
    '--autoplay-policy=user-gesture-required',
    `--user-data-dir=${profile}`,
    '--remote-debugging-address=127.0.0.1',
    '--remote-debugging-port=0',
    'about:blank',
  ];
  // Chromium's sandbox refuses to start as root (CI containers).
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  return args;
}

// Runs the browser under a small shell that ends the browser's whole process
// group when our end of its standard input closes, so a test process killed
// outright (a timeout's signal) leaves no browser behind.
const Leash = `exec 3<&0
"$@" &
browser=$!
{ read -r _ <&3; kill -KILL 0; } &
watcher=$!
wait "$browser"
status=$?
kill "$watcher" 2>/dev/null
exit "$status"`;

export class Browser {
  static async Launch({ timeoutMs = 30000 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'solitaire-chromium-'));
    const child = spawn('sh', ['-c', Leash, 'sh', FindChromium(), ...LaunchArguments(profile)],
      { detached: true, stdio: ['pipe', 'ignore', 'pipe'] });
    const browser = new Browser(child, profile);
    try {
      const endpoint = await browser.#endpoint(timeoutMs);
      browser.cdp = await Cdp.connect(endpoint);
      return browser;
    } catch (error) {
      await browser.close();
      throw error;
    }
  }

  #child;
  #profile;
  #exited;
  #log = '';
  #onExit = () => {
    this.#kill();
    rmSync(this.#profile, { recursive: true, force: true });
  };

  constructor(child, profile) {
    this.#child = child;
    this.#profile = profile;
    this.#exited = new Promise((resolve) => child.once('exit', resolve));
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => { this.#log = (this.#log + text).slice(-20000); });
    process.once('exit', this.#onExit);
  }

  // The last lines Chromium wrote, for failure messages.
  get log() { return this.#log; }

  // Opens a tab at url (about:blank by default) and attaches a session to it.
  async newTab(url = 'about:blank') {
    const { targetId } = await this.cdp.send('Target.createTarget', { url });
    const { sessionId } = await this.cdp.send('Target.attachToTarget', { targetId, flatten: true });
    return { targetId, session: this.cdp.session(sessionId) };
  }

  async closeTab(targetId) {
    await this.cdp.send('Target.closeTarget', { targetId });
  }

  // Asks the browser to quit, then ends its whole process group if it lingers.
  async close() {
    if (this.cdp) {
      this.cdp.send('Browser.close').catch(() => {});
      await Promise.race([this.#exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
      this.cdp.close();
    }
    this.#kill();
    await Promise.race([this.#exited, new Promise((resolve) => setTimeout(resolve, 2000))]);
    process.removeListener('exit', this.#onExit);
    rmSync(this.#profile, { recursive: true, force: true });
  }

  #kill() {
    if (this.#child.exitCode !== null || this.#child.signalCode !== null) return;
    try { process.kill(-this.#child.pid, 'SIGKILL'); } catch { /* already gone */ }
  }

  #endpoint(timeoutMs) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`Chromium did not open DevTools within ${timeoutMs} ms:\n${this.#log}`)), timeoutMs);
      const onData = () => {
        const found = /DevTools listening on (ws:\/\/\S+)/.exec(this.#log);
        if (!found) return;
        clearTimeout(timer);
        this.#child.stderr.off('data', onData);
        resolve(found[1]);
      };
      this.#child.stderr.on('data', onData);
      this.#child.once('exit', (code) => { clearTimeout(timer); reject(new Error(`Chromium exited (${code}) before DevTools opened:\n${this.#log}`)); });
    });
  }
}
