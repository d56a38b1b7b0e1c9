// load.js: simulated players on loopback, as many rooms as asked, for a bounded time.
//
//   node server/tools/load.js --urls ws://A,ws://B --rooms N --seconds S
//
// Each room has two players who act the moment it is their turn (from the room's own events:
// the seat to act, the phase, the movable coins), so the room and the network are the only
// brakes. A room that ends is replaced by a new one. Measured: every roll's round trip (the
// "roll" sent to its "ev" back) and the rolls decided per second. Prints one JSON line with
// the counts and a sample of round trips (milliseconds) for the caller to merge.
//
// Depends on ../src/client.js.
'use strict';

const { monitorEventLoopDelay } = require('node:perf_hooks');
const { Client } = require('../src/client');

function arg(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? process.argv[i + 1] : fallback;
}

const urls = arg('--urls', 'ws://127.0.0.1:2567').split(',');
const rooms = Number(arg('--rooms', '10'));
const seconds = Number(arg('--seconds', '10'));
const offset = Number(arg('--offset', '0'));
const pace = Number(arg('--pace', '0'));  // ms a player waits before acting (0: at once)
const SAMPLE = 20000;
const ROLL = Client.frame('roll');
const CHOOSE = [0, 1, 2, 3].map((coin) => Client.frame('choose', { coin }));

let rolls = 0;
let started = 0;
let failures = 0;
let measuring = false;
const samples = [];
let seen = 0;

function record(ms) {
  if (!measuring) return;
  seen += 1;
  if (samples.length < SAMPLE) samples.push(ms);
  else if (Math.random() < SAMPLE / seen) samples[Math.floor(Math.random() * SAMPLE)] = ms;
}

// A player acting on the room's events; resolves when the match ends.
function bot(client, seat) {
  return new Promise((resolve) => {
    let sentAt = 0;
    const act = (turn, phase, movable) => {
      if (turn !== seat) return;
      if (pace > 0) {
        setTimeout(() => actNow(phase, movable), pace);
        return;
      }
      actNow(phase, movable);
    };
    const actNow = (phase, movable) => {
      if (client.closed) return;
      if (phase === 'roll') {
        sentAt = process.hrtime.bigint();
        client.sendRaw(ROLL);
      } else if (phase === 'choose') {
        client.sendRaw(CHOOSE[31 - Math.clz32(movable & -movable)]);
      }
    };
    client.onMessage = (type, p) => {
      if (type === 'start') act(0, 'roll', 0);
      else if (type === 'ev') {
        if (p.k === 'r' && p.s === seat && sentAt) {
          record(Number(process.hrtime.bigint() - sentAt) / 1e6);
          sentAt = 0;
          if (measuring) rolls += 1;
        }
        act(p.t, p.p, p.m);
      } else if (type === 'end') resolve();
    };
    client.ws.on('close', resolve);
    for (const [type, payload] of client.inbox.splice(0)) client.onMessage(type, payload);
  });
}

async function room(i, deadline) {
  const url = urls[(i + offset) % urls.length];
  while (Date.now() < deadline) {
    try {
      const a = await Client.join(url, 'create', 'ludo', { version: 1, name: 'Ann', config: { coins: 2, seats: 2 } }, { timeoutMs: 30000 });
      const wa = await a.next('welcome', 30000);
      const b = await Client.join(url, 'joinById', wa.code, { version: 1, name: 'Bob' }, { timeoutMs: 30000 });
      await b.next('welcome', 30000);
      started += 1;
      const left = deadline - Date.now();
      await Promise.race([Promise.all([bot(a, 0), bot(b, 1)]), new Promise((r) => setTimeout(r, Math.max(left, 0)))]);
      a.close();
      b.close();
    } catch (e) {
      if (failures === 0) process.stderr.write(`load: a join failed: ${e.message}\n`);
      failures += 1;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
}

async function main() {
  const warmup = 2000 + rooms * 2;  // the rooms are made in waves first
  const t0 = Date.now();
  const deadline = t0 + warmup + seconds * 1000;
  const all = [];
  for (let i = 0; i < rooms; ++i) {
    all.push(room(i, deadline));
    if (i % 20 === 19) await new Promise((r) => setTimeout(r, 30));  // matchmaking in waves
  }
  // How late this process's own event loop ran while measuring (a driver that is late itself
  // adds to every round trip it measures).
  const loop = monitorEventLoopDelay({ resolution: 1 });
  setTimeout(() => { measuring = true; loop.enable(); }, Math.max(0, t0 + warmup - Date.now()));
  const measureStart = t0 + warmup;
  await Promise.all(all);
  const measured = (Date.now() - Math.max(measureStart, t0)) / 1000;
  loop.disable();
  const loopP99 = loop.count ? loop.percentile(99) / 1e6 : 0;
  // A pipe takes the line asynchronously: leave only once it is written.
  process.stdout.write(`${JSON.stringify({ rooms, started, failures, rolls, seconds: measured, loopP99, samples })}\n`,
    () => process.exit(0));
}

main();
