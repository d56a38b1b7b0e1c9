// rules.js: the game's rule core, compiled to WebAssembly (server/build-rules), as a JS class.
//
// One Match per room: the room hands it the die faces it draws and the choices it accepts, and
// reads back the phase, the seat to act, the coins, the places and the state hash that every
// client compares with its own copy. Nothing here decides a rule: the C functions do.
//
// Depends on the module file named by LUDO_RULES_WASM (or the path given to loadRules).
// Usage: `const rules = await loadRules(); const m = rules.newMatch(config); m.roll(6);`
'use strict';

const path = require('node:path');

const PHASES = ['roll', 'choose', 'over', 'unplayable'];
const RESULTS = ['refused', 'settled', 'choose'];

class Match {
  constructor(mod, handle, coins) {
    this.mod = mod;
    this.handle = handle;
    this.coinCount = coins;
  }
  free() {
    if (this.handle) this.mod._ludo_step_free(this.handle);
    this.handle = 0;
  }
  get phase() { return PHASES[this.mod._ludo_step_phase(this.handle)]; }
  get turn() { return this.mod._ludo_step_turn(this.handle); }
  get die() { return this.mod._ludo_step_die(this.handle); }
  get rolls() { return this.mod._ludo_step_rolls(this.handle); }
  get movable() { return this.mod._ludo_step_movable(this.handle); }
  // 'refused', 'settled' (the die has passed) or 'choose' (the seat now chooses).
  roll(face) { return RESULTS[this.mod._ludo_step_roll(this.handle, face)]; }
  choose(coin) { return RESULTS[this.mod._ludo_step_choose(this.handle, coin)]; }
  computerChoice() { return this.mod._ludo_step_computer_choice(this.handle); }
  coins() {
    const out = [];
    for (let s = 0; s < 4; ++s) {
      const seat = [];
      for (let c = 0; c < this.coinCount; ++c) seat.push(this.mod._ludo_step_coin(this.handle, s, c));
      out.push(seat);
    }
    return out;
  }
  places() {
    const out = [];
    for (let k = 0; k < 4; ++k) {
      const seat = this.mod._ludo_step_place(this.handle, k);
      if (seat >= 0) out.push(seat);
    }
    return out;
  }
  // 16 hex digits, as the clients print theirs.
  get hash() {
    const hex = (v) => (v >>> 0).toString(16).padStart(8, '0');
    return hex(this.mod._ludo_step_hash_hi(this.handle)) + hex(this.mod._ludo_step_hash_lo(this.handle));
  }
}

class Rules {
  constructor(mod) { this.mod = mod; }
  // config: { rules: '101101110', coins, start, modes: [4 x 0 human | 1 computer | 2 empty] }.
  // Returns null for settings the rule core refuses.
  newMatch(config) {
    const m = config.modes;
    const handle = this.mod.ccall('ludo_step_new', 'number',
      ['string', 'number', 'number', 'number', 'number', 'number', 'number'],
      [config.rules, config.coins, config.start, m[0], m[1], m[2], m[3]]);
    return handle ? new Match(this.mod, handle, config.coins) : null;
  }
}

async function loadRules(file) {
  const where = file || process.env.LUDO_RULES_WASM ||
    path.join(__dirname, '..', '..', 'build', 'server', 'ludo-rules.js');
  const create = require(path.resolve(where));
  return new Rules(await create());
}

module.exports = { loadRules };
