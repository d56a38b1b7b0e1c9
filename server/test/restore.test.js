// Two processes on one Redis: a room found by its code through the process that does not hold
// it, and the kill -9 of the process holding a match, after which the other process restores
// the room from its history and both players rejoin with their seat tokens and finish it.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { Harness } = require('./harness');
const { Client } = require('../src/client');
const { Player } = require('./player');
const { loadRules } = require('../src/rules');

const V = 1;
const FAST = { rules: '101101110', coins: 2, start: 1, seats: 2 };

// Rejoins through `url` until the room answers (bounded); returns the client and its welcome.
async function rejoin(url, code, name, token, limitMs = 15000) {
  const t0 = Date.now();
  let last;
  while (Date.now() - t0 < limitMs) {
    try {
      const c = await Client.join(url, 'joinById', code, { version: V, name, seatToken: token });
      return { c, welcome: await c.next('welcome'), ms: Date.now() - t0 };
    } catch (e) {
      last = e;
      if (process.env.LUDO_DEBUG) console.log(Date.now() - t0, e.message);
      await new Promise((r) => setTimeout(r, 200));
    }
  }
  throw new Error(`no rejoin in ${limitMs} ms: ${last && last.message}`);
}

test('a killed process\'s match is restored on the other process and played to the end', async (t) => {
  const rules = await loadRules();
  const h = await Harness.start({
    servers: 2,
    env: { LUDO_COMPUTER_MS: '2', LUDO_MESSAGES_PER_SECOND: '500', LUDO_TURN_MS: '5000', LUDO_JOINS_PER_MINUTE: '1000' },
  });
  t.after(() => h.stop());

  const ann = await Client.join(h.url(0), 'create', 'ludo', { version: V, name: 'Ann', config: FAST });
  const wa = await ann.next('welcome');
  // Bob asks the process that does not hold the room, and is sent to the one that does.
  const bob = await Client.join(h.url(1), 'joinById', wa.code, { version: V, name: 'Bob' });
  const wb = await bob.next('welcome');
  assert.strictEqual(bob.roomId, wa.code);
  const pa = new Player(rules, ann, wa);
  const pb = new Player(rules, bob, wb);
  while (pa.checked < 12) await new Promise((r) => setTimeout(r, 10));

  await h.kill9(0);
  const seenBefore = Math.max(pa.seen, pb.seen);
  const [ra, rb] = await Promise.all([
    rejoin(h.url(1), wa.code, 'Ann', wa.token), rejoin(h.url(1), wa.code, 'Bob', wb.token)]);
  t.diagnostic(`rejoined ${ra.ms} ms and ${rb.ms} ms after the kill`);
  assert.strictEqual(ra.welcome.seat, 0);
  assert.strictEqual(rb.welcome.seat, 1);
  assert.ok(ra.welcome.history.length >= seenBefore, 'nothing a player saw was lost');
  pa.attach(ra.c, ra.welcome);
  pb.attach(rb.c, rb.welcome);
  const [a, b] = await Promise.all([pa.done, pb.done]);
  assert.deepStrictEqual(a, b);
  assert.match(h.output(1), new RegExp(`room ${wa.code} restored`));
  ra.c.close();
  rb.c.close();
});
