// A DevTools protocol connection to the browser over one WebSocket. Pages are
// reached through flattened sessions: every message names its sessionId, and
// a Session object is the same connection seen from one target.
import WebSocket from 'ws';

export class Cdp {
  #socket;
  #nextId = 1;
  #pending = new Map();
  #listeners = new Set();

  static async connect(url, timeoutMs = 10000) {
    const socket = new WebSocket(url, { perMessageDeflate: false, maxPayload: 512 * 1024 * 1024 });
    await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`DevTools connection to ${url} timed out`)), timeoutMs);
      socket.once('open', () => { clearTimeout(timer); resolve(); });
      socket.once('error', (error) => { clearTimeout(timer); reject(error); });
    });
    return new Cdp(socket);
  }

  constructor(socket) {
    this.#socket = socket;
    socket.on('message', (data) => this.#receive(JSON.parse(data.toString())));
    socket.on('close', () => this.#failAll(new Error('DevTools connection closed')));
  }

  // Sends a command and resolves with its result; a protocol error rejects
  // with the method's name so a failing test says what it asked for.
  send(method, params = {}, sessionId = undefined) {
    const id = this.#nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.#pending.set(id, { resolve, reject, method });
      this.#socket.send(JSON.stringify(message), (error) => {
        if (error) { this.#pending.delete(id); reject(error); }
      });
    });
  }

  // Calls listener(method, params, sessionId) for every event; returns the remover.
  listen(listener) {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  // Resolves with the params of the first matching event, or rejects after timeoutMs.
  waitFor(method, { sessionId, timeoutMs = 10000, match = () => true } = {}) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => { stop(); reject(new Error(`no ${method} within ${timeoutMs} ms`)); }, timeoutMs);
      const stop = this.listen((m, params, s) => {
        if (m !== method || (sessionId && s !== sessionId) || !match(params)) return;
        clearTimeout(timer);
        stop();
        resolve(params);
      });
    });
  }

  session(sessionId) { return new Session(this, sessionId); }

  close() { this.#socket.close(); }

  #receive(message) {
    if (message.id === undefined) {
      for (const listener of [...this.#listeners]) listener(message.method, message.params, message.sessionId);
      return;
    }
    const pending = this.#pending.get(message.id);
    if (!pending) return;
    this.#pending.delete(message.id);
    if (message.error) pending.reject(new Error(`${pending.method}: ${message.error.message}`));
    else pending.resolve(message.result);
  }

  #failAll(error) {
    for (const pending of this.#pending.values()) pending.reject(error);
    this.#pending.clear();
  }
}

// The connection as seen from one attached target.
export class Session {
  constructor(cdp, id) {
    this.cdp = cdp;
    this.id = id;
  }

  send(method, params = {}) { return this.cdp.send(method, params, this.id); }

  waitFor(method, options = {}) { return this.cdp.waitFor(method, { ...options, sessionId: this.id }); }

  // Calls listener(method, params) for this target's events; returns the remover.
  listen(listener) {
    return this.cdp.listen((method, params, sessionId) => { if (sessionId === this.id) listener(method, params); });
  }
}
