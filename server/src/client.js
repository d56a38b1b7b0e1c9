// client.js: the game's room protocol from Node, for the tests and the load script.
//
// The same steps as the game's C++ client: a matchmaking request over HTTP (POST
// /matchmake/METHOD/NAME with JSON options, answered with a seat reservation or {code, error}),
// then a WebSocket to the process holding the room (ws://ADDRESS/PROCESS/ROOM?sessionId=S),
// where every frame is one protocol byte followed by MessagePack: 10 the join (reconnection
// token, serializer; answered with a single 10), 11 an error (code, text), 13 a room message
// (type, payload). Messages arrive on `onMessage(type, payload)` and in `inbox`.
//
// Depends on ws and msgpackr (both come with Colyseus). Usage:
//   const c = await Client.join(url, 'create', 'ludo', { version: 1, name: 'Ann' });
//   c.send('roll'); const ev = await c.next('ev');
'use strict';

const http = require('node:http');
const WebSocket = require('ws');
const { Packr, Unpackr } = require('@colyseus/msgpackr');

const packr = new Packr({ useRecords: false });
const unpackr = new Unpackr({ useRecords: false });

function matchmake(base, method, name, options, timeoutMs = 5000) {
  const u = new URL(`${base.replace(/^ws/, 'http')}/matchmake/${method}/${name}`);
  const body = JSON.stringify(options);
  return new Promise((resolve, reject) => {
    const req = http.request(u, { method: 'POST', headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body) }, timeout: timeoutMs }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        try { resolve(JSON.parse(Buffer.concat(chunks).toString())); } catch (e) { reject(e); }
      });
    });
    req.on('timeout', () => req.destroy(new Error('matchmaking timed out')));
    req.on('error', reject);
    req.end(body);
  });
}

class Client {
  constructor() {
    this.inbox = [];
    this.waiters = [];
    this.closed = null;
    this.error = null;
    this.onMessage = null;
  }

  // Matchmakes and connects; rejects with the server's reason when refused.
  static async join(base, method, name, options, { timeoutMs = 5000 } = {}) {
    const r = await matchmake(base, method, name, options, timeoutMs);
    if (r.error) {
      const e = new Error(r.error);
      e.code = r.code;
      throw e;
    }
    const c = new Client();
    await c.connect(base, r, timeoutMs);
    return c;
  }

  connect(base, reservation, timeoutMs) {
    const address = reservation.room.publicAddress
      ? `ws://${reservation.room.publicAddress}` : base.replace(/^http/, 'ws');
    const url = `${address}/${reservation.room.processId}/${reservation.room.roomId}?sessionId=${reservation.sessionId}`;
    this.roomId = reservation.room.roomId;
    return new Promise((resolve, reject) => {
      const ws = new WebSocket(url);
      this.ws = ws;
      const timer = setTimeout(() => { ws.terminate(); reject(new Error('join timed out')); }, timeoutMs);
      ws.on('message', (data) => {
        const buf = Buffer.from(data);
        const code = buf[0];
        if (code === 10) {
          const len = buf[1];
          this.reconnectionToken = buf.subarray(2, 2 + len).toString();
          ws.send(Buffer.from([10]));
          clearTimeout(timer);
          resolve(this);
        } else if (code === 11) {
          const [errCode, text] = unpackr.unpackMultiple(buf.subarray(1));
          this.error = { code: errCode, text };
          clearTimeout(timer);
          reject(Object.assign(new Error(text), { code: errCode }));
        } else if (code === 13) {
          const [type, payload] = unpackr.unpackMultiple(buf.subarray(1));
          this.deliver(type, payload);
        }
      });
      ws.on('close', (closeCode, reason) => {
        this.closed = { code: closeCode, reason: reason.toString() };
        clearTimeout(timer);
        reject(new Error(`closed ${closeCode}`));
        for (const w of this.waiters.splice(0)) w.reject(new Error(`closed ${closeCode}`));
      });
      ws.on('error', () => {});
    });
  }

  // To a waiter for it and to onMessage when set; to the inbox when neither takes it.
  deliver(type, payload) {
    const i = this.waiters.findIndex((w) => w.type === type && w.pred(payload));
    if (i >= 0) {
      const [w] = this.waiters.splice(i, 1);
      clearTimeout(w.timer);
      w.resolve(payload);
    }
    if (this.onMessage) this.onMessage(type, payload);
    else if (i < 0) this.inbox.push([type, payload]);
  }

  // The next message of a type (from the inbox first) that `pred` accepts, within a time limit;
  // the messages of that type it passes over are dropped.
  next(type, timeoutMs = 5000, pred = () => true) {
    for (;;) {
      const i = this.inbox.findIndex(([t]) => t === type);
      if (i < 0) break;
      const [, payload] = this.inbox.splice(i, 1)[0];
      if (pred(payload)) return Promise.resolve(payload);
    }
    if (this.closed) return Promise.reject(new Error(`closed ${this.closed.code}`));
    return new Promise((resolve, reject) => {
      const w = { type, resolve, reject, pred };
      w.timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        reject(new Error(`no "${type}" within ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiters.push(w);
    });
  }

  // The bytes of a room message, to make once and send often with sendRaw.
  static frame(type, payload) {
    const parts = [Buffer.from([13]), packr.pack(type)];
    if (payload !== undefined) parts.push(packr.pack(payload));
    return Buffer.concat(parts);
  }

  send(type, payload) {
    this.ws.send(Client.frame(type, payload));
  }

  sendRaw(buf) { this.ws.send(buf); }

  // Drops the connection without a word, as a lost network does.
  drop() { this.ws.terminate(); }

  close() {
    if (this.ws && this.ws.readyState === WebSocket.OPEN) this.ws.send(Buffer.from([12]));
    if (this.ws) this.ws.close();
  }

  waitClosed(timeoutMs = 5000) {
    if (this.closed) return Promise.resolve(this.closed);
    return new Promise((resolve, reject) => {
      const t = setTimeout(() => reject(new Error('still open')), timeoutMs);
      this.ws.once('close', (code, reason) => { clearTimeout(t); resolve({ code, reason: reason.toString() }); });
    });
  }
}

module.exports = { Client, matchmake };
