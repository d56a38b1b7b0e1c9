// player.js: a test player that keeps its own copy of the match, as the game does.
//
// It applies every "ev" the room sends to its own rule core copy and checks the room's hash
// after each one; on its turn it rolls, or chooses its lowest movable coin. `done` resolves with
// the places when the match ends (rejects on a hash that differs or a gap in the events).
//
// Depends on rules.js, client.js. Usage: `const p = new Player(rules, client, welcome); await p.done;`
'use strict';

class Player {
  constructor(rules, client, welcome, { act = true } = {}) {
    this.rules = rules;
    this.client = client;
    this.seat = welcome.seat;
    this.token = welcome.token;
    this.act = act;
    this.checked = 0;
    this.hashes = [];  // the room's hash after each event, kept across rejoins
    this.done = new Promise((resolve, reject) => { this.resolve = resolve; this.reject = reject; });
    this.done.catch(() => {});
    this.attach(client, welcome);
  }

  // A new connection (after a rejoin): the welcome's history rebuilds the copy.
  attach(client, welcome) {
    this.client = client;
    this.config = welcome.config;
    this.match = null;
    if (welcome.started) this.begin(welcome.modes, welcome.history);
    for (const [type, payload] of client.inbox.splice(0)) this.onMessage(type, payload);
    client.onMessage = (type, payload) => this.onMessage(type, payload);
    this.maybeAct();
  }

  begin(modes, history = []) {
    if (this.match) this.match.free();
    this.match = this.rules.newMatch({ ...this.config, modes });
    this.seen = 0;
    for (const ev of history) this.apply(ev);
  }

  apply(ev) {
    if (ev.n < this.seen) return;  // already had it (a welcome and a broadcast may overlap)
    if (ev.n !== this.seen) return this.reject(new Error(`event ${ev.n} arrived after ${this.seen - 1}`));
    const r = ev.k === 'r' ? this.match.roll(ev.v) : this.match.choose(ev.v);
    this.seen += 1;
    if (this.hashes[ev.n] !== undefined && this.hashes[ev.n] !== ev.h) {
      return this.reject(new Error(`event ${ev.n} came back with another hash`));
    }
    this.hashes[ev.n] = ev.h;
    if (r !== ev.r || this.match.hash !== ev.h) {
      return this.reject(new Error(`event ${ev.n}: ${r}/${this.match.hash}, the room says ${ev.r}/${ev.h}`));
    }
    this.checked += 1;
  }

  onMessage(type, payload) {
    if (type === 'start') this.begin(payload.modes);
    else if (type === 'ev' && this.match) this.apply(payload);
    else if (type === 'end') this.resolve(payload.places);
    else if (type === 'welcome' || type === 'state') this.attach(this.client, payload);
    this.maybeAct();
  }

  maybeAct() {
    if (!this.act || !this.match || this.match.turn !== this.seat || this.client.closed) return;
    const key = `${this.seen}`;
    if (this.actedAt === key) return;  // once per event seen
    this.actedAt = key;
    if (this.match.phase === 'roll') this.client.send('roll');
    else if (this.match.phase === 'choose') this.client.send('choose', { coin: Math.log2(this.match.movable & -this.match.movable) });
  }
}

module.exports = { Player };
