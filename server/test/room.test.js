// The room on one process with Redis: private rooms by code, quick match, a whole match whose
// every event both players check against their own copy, the refusals, the turn limit, and a
// dropped seat taken back with its token (and not after it expired).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { Harness } = require('./harness');
const { Client, matchmake } = require('../src/client');
const { Player } = require('./player');
const { loadRules } = require('../src/rules');
const { ALPHABET } = require('../src/codes');

const V = 1;
const FAST = { rules: '101101110', coins: 2, start: 1, seats: 2 };
let h;
let rules;

test.before(async () => {
  rules = await loadRules();
  h = await Harness.start({
    env: { LUDO_TURN_MS: '1200', LUDO_COMPUTER_MS: '2', LUDO_HOLD_MS: '2500', LUDO_QUICK_WAIT_MS: '300',
      LUDO_MESSAGES_PER_SECOND: '200' },
  });
});
test.after(async () => { if (h) await h.stop(); });

async function create(config = FAST, name = 'Ann') {
  const c = await Client.join(h.url(0), 'create', 'ludo', { version: V, name, avatar: 2, config });
  return { c, welcome: await c.next('welcome') };
}

async function joinCode(code, options = {}) {
  const c = await Client.join(h.url(0), 'joinById', code, { version: V, name: 'Bob', ...options });
  return { c, welcome: await c.next('welcome') };
}

async function refusalOf(method, name, options) {
  const r = await matchmake(h.url(0), method, name, options);
  assert.ok(r.error, `expected a refusal, got ${JSON.stringify(r)}`);
  return r.error;
}

test('a private room: its code, joining by it, the creator starting, and the refusals at the door', async () => {
  const { c: ann, welcome } = await create({ ...FAST, seats: 3 });
  assert.strictEqual(welcome.seat, 0);
  assert.match(welcome.code, new RegExp(`^[${ALPHABET}]{6}$`));
  assert.doesNotMatch(welcome.code, /[01OIL]/);
  assert.ok(welcome.token.length >= 20);

  const { c: bob, welcome: w2 } = await joinCode(welcome.code.toLowerCase());
  assert.strictEqual(w2.seat, 1);
  assert.notStrictEqual(w2.token, welcome.token);
  const players = await ann.next('players', 5000, (p) => p.seats[1].kind === 'human');
  assert.deepStrictEqual(players.seats.slice(0, 2).map((s) => [s.kind, s.name, s.avatar]),
    [['human', 'Ann', 2], ['human', 'Bob', 1]]);

  bob.send('start');
  assert.match((await bob.next('refused')).reason, /creator/);
  ann.send('start');
  const start = await bob.next('start');
  assert.deepStrictEqual(start.modes, [0, 0, 2, 2], 'the seat nobody took stays empty');

  assert.match(await refusalOf('joinById', welcome.code, { version: V, name: 'Cy' }), /already started/);
  const { welcome: full } = await create({ ...FAST, seats: 2 });
  const second = await joinCode(full.code);
  assert.match(await refusalOf('joinById', full.code, { version: V, name: 'Cy' }), /full|started/);
  second.c.close();

  assert.match(await refusalOf('joinById', 'ZZZZZZ', { version: V, name: 'Cy' }), /not found/);
  assert.match(await refusalOf('joinById', 'AB', { version: V, name: 'Cy' }), /6 letters/);
  assert.match(await refusalOf('create', 'ludo', { version: 2, name: 'Cy' }), /version 1 .* update the game/);
  assert.match(await refusalOf('create', 'ludo', { name: 'Cy' }), /version/);
  for (const name of ['', 'a'.repeat(16), 'tab\there', 'bad\u202e', 123]) {
    assert.match(await refusalOf('create', 'ludo', { version: V, name, config: FAST }), /name/);
  }
  assert.strictEqual([...'ÅsaÅsaÅsaÅsaÅsa'].length, 15);
  const ok = await Client.join(h.url(0), 'create', 'ludo', { version: V, name: 'ÅsaÅsaÅsaÅsaÅsa', config: FAST });
  ok.close();
  assert.match(await refusalOf('create', 'ludo', { version: V, name: 'Cy', config: { ...FAST, coins: 5 } }), /settings/);
  assert.match(await refusalOf('reconnect', 'ludo', { version: V }), /no such request/);
  ann.close();
  bob.close();
});

test('a whole match: both players check every event against their own copy and see the same end', async () => {
  const { c: ann, welcome } = await create();
  const { c: bob, welcome: w2 } = await joinCode(welcome.code);
  const pa = new Player(rules, ann, welcome);
  const pb = new Player(rules, bob, w2);
  const [a, b] = await Promise.all([pa.done, pb.done]);
  assert.deepStrictEqual(a, b);
  assert.deepStrictEqual([...a].sort(), [0, 1]);
  assert.ok(pa.checked > 10 && pa.checked === pb.checked, `${pa.checked} events checked`);
  ann.close();
  bob.close();
});

test('refusals during play: out of turn, a coin that may not move, unknown types, too many, too large', async () => {
  const { c: ann, welcome } = await create();
  const { c: bob } = await joinCode(welcome.code);
  await ann.next('start');
  bob.send('roll');
  assert.match((await bob.next('refused')).reason, /not your turn/);
  ann.send('choose', { coin: 0 });
  assert.match((await ann.next('refused')).reason, /roll the die first/);
  ann.send('cheat', { seat: 1 });
  assert.deepStrictEqual(await ann.next('refused'), { what: 'cheat', reason: 'unknown message type' });
  ann.send(7);
  assert.strictEqual((await ann.next('refused')).reason, 'unknown message type');
  ann.send('roll');
  const ev = await ann.next('ev');
  assert.strictEqual(ev.s, 0);
  if (ev.p === 'choose') {
    ann.send('choose', { coin: 3 });
    assert.match((await ann.next('refused')).reason, /may not move/);
    ann.send('choose', { coin: 'x' });
    assert.match((await ann.next('refused')).reason, /may not move/);
  }
  assert.match(h.output(0), /refused roll from seat 1: it is not your turn/);

  for (let i = 0; i < 300; ++i) bob.send('sync');
  assert.strictEqual((await bob.waitClosed()).code, 4002);
  assert.match(h.output(0), /sent too many messages, closed/);

  ann.sendRaw(Buffer.concat([Buffer.from([13, 0xa4]), Buffer.from('roll'), Buffer.alloc(2000, 0xc0)]));
  assert.strictEqual((await ann.waitClosed()).code, 1009, 'a frame over the size limit closes the connection');
});

test('quick match: two players share a public room and computers take the empty seats', async () => {
  const opts = { version: V, config: { coins: 2 } };
  const a = await Client.join(h.url(0), 'joinOrCreate', 'ludo', { ...opts, name: 'Ann' });
  const b = await Client.join(h.url(0), 'joinOrCreate', 'ludo', { ...opts, name: 'Bob' });
  assert.strictEqual(a.roomId, b.roomId);
  const start = await a.next('start', 3000);
  assert.deepStrictEqual(start.modes, [0, 0, 1, 1]);
  const players = await b.next('players', 5000, (p) => p.started);
  assert.deepStrictEqual(players.seats.map((s) => s.kind), ['human', 'human', 'computer', 'computer']);
  const c = await Client.join(h.url(0), 'joinOrCreate', 'ludo', { ...opts, name: 'Cy' });
  assert.notStrictEqual(c.roomId, a.roomId, 'a started quick room takes nobody new');
  for (const x of [a, b, c]) x.close();
});

test('the turn limit: a player who does not act is played by the computer for that turn', async () => {
  const { c: ann, welcome } = await create();
  const { c: bob, welcome: w2 } = await joinCode(welcome.code);
  const pb = new Player(rules, bob, w2);  // Bob plays; Ann never acts
  await ann.next('start');
  const t0 = Date.now();
  const ev = await ann.next('ev', 4000);
  assert.strictEqual(ev.s, 0);
  assert.ok(Date.now() - t0 >= 1000, 'not before the limit');
  assert.match(h.output(0), /seat 0 ran out of time, the computer plays/);
  assert.ok(pb.checked >= 1);
  ann.close();
  bob.close();
});

test('a dropped seat is held: rejoining with its token gives the same match back, an expired token does not', async () => {
  const { c: ann, welcome } = await create();
  const { c: bob, welcome: w2 } = await joinCode(welcome.code);
  const pa = new Player(rules, ann, welcome);
  const pb = new Player(rules, bob, w2);
  while (pb.checked < 6) await new Promise((r) => setTimeout(r, 20));
  bob.drop();
  await ann.next('players', 5000, (p) => p.seats[1].away);
  await assert.rejects(
    Client.join(h.url(0), 'joinById', welcome.code, { version: V, name: 'Bob', seatToken: 'guess' }),
    /seat token/);
  const again = await Client.join(h.url(0), 'joinById', welcome.code, { version: V, name: 'Bob', seatToken: w2.token });
  const back = await again.next('welcome');
  assert.strictEqual(back.seat, 1);
  pb.attach(again, back);
  const [a, b] = await Promise.all([pa.done, pb.done]);
  assert.deepStrictEqual(a, b);

  // A fresh room: Bob drops and stays away past the hold; his token then opens nothing.
  const r2 = await create();
  const j2 = await joinCode(r2.welcome.code);
  await j2.c.next('start');
  j2.c.drop();
  await new Promise((r) => setTimeout(r, 3000));
  await assert.rejects(
    Client.join(h.url(0), 'joinById', r2.welcome.code, { version: V, name: 'Bob', seatToken: j2.welcome.token }),
    /seat token/);
  for (const x of [ann, again, r2.c]) x.close();
});
