// The rule core in WebAssembly: a whole match through the room's Match class, its refusals, and
// replaying the same rolls and choices giving the same hash (what restoring a room relies on).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { loadRules } = require('../src/rules');

const config = { rules: '101101110', coins: 2, start: 1, modes: [0, 0, 2, 1] };

// A small seeded generator, so the test plays the same match every time.
function faces(seed) {
  let x = seed >>> 0;
  return () => { x = (Math.imul(x, 1103515245) + 12345) >>> 0; return 1 + ((x >>> 16) % 6); };
}

function play(rules, seed) {
  const m = rules.newMatch(config);
  const next = faces(seed);
  const history = [];
  const hashes = [];
  while (m.phase === 'roll' && m.rolls < 5000) {
    const face = next();
    history.push(['roll', face]);
    let r = m.roll(face);
    while (r === 'choose') {
      const coin = m.computerChoice();
      history.push(['choose', coin]);
      r = m.choose(coin);
    }
    assert.strictEqual(r, 'settled');
    hashes.push(m.hash);
  }
  return { m, history, hashes };
}

test('a whole match ends with every place, and its history replays to the same hashes', async () => {
  const rules = await loadRules();
  const { m, history, hashes } = play(rules, 7);
  assert.strictEqual(m.phase, 'over');
  assert.deepStrictEqual([...m.places()].sort(), [0, 1, 3]);
  assert.match(m.hash, /^[0-9a-f]{16}$/);

  const again = rules.newMatch(config);
  const replayed = [];
  for (const [kind, value] of history) {
    const r = kind === 'roll' ? again.roll(value) : again.choose(value);
    assert.notStrictEqual(r, 'refused');
    if (r === 'settled') replayed.push(again.hash);
  }
  assert.deepStrictEqual(replayed, hashes);
  assert.notDeepStrictEqual(play(rules, 8).hashes, hashes);
  m.free();
  again.free();
});

test('refusals: bad settings, a roll while choosing, a coin that may not move', async () => {
  const rules = await loadRules();
  assert.strictEqual(rules.newMatch({ ...config, coins: 5 }), null);
  assert.strictEqual(rules.newMatch({ ...config, rules: '10110' }), null);
  assert.strictEqual(rules.newMatch({ ...config, modes: [0, 2, 2, 2] }).phase, 'unplayable');

  const m = rules.newMatch(config);
  assert.strictEqual(m.choose(0), 'refused');
  assert.strictEqual(m.roll(9), 'refused');
  // The start value lets either yard coin out: seat 0 chooses.
  assert.strictEqual(m.roll(1), 'choose');
  assert.strictEqual(m.turn, 0);
  assert.strictEqual(m.movable, 0b11);
  const before = m.hash;
  assert.strictEqual(m.roll(3), 'refused');
  assert.strictEqual(m.choose(2), 'refused');
  assert.strictEqual(m.choose(-1), 'refused');
  assert.strictEqual(m.hash, before);
  assert.strictEqual(m.choose(1), 'settled');
  assert.deepStrictEqual(m.coins()[0], [-1, 0]);
  m.free();
});
