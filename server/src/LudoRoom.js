// LudoRoom: one online match, decided here and nowhere else.
//
// The room holds the seats (who sits where, in the order players arrived), the configuration
// its creator chose, and the match in the rule core (rules.js). Clients send intents only:
// "roll", "choose" {coin}, "start" (the creator, with at least two seats filled), "sync" (send
// me the whole state again) and "leave"; every other type is answered "refused" and logged. The
// die is drawn here from node:crypto. Each decided roll or choice is appended to the room's
// history in Redis before it is broadcast as "ev" {n, k, s, v, r, h, t, m, p}, so a process that
// dies loses nothing: another process restores the room from its history (onCreate with
// `restore`), and its players rejoin by the same code with their seat tokens.
//
// Turns: a seat whose player does not act within the turn limit is played for that turn by the
// computer player; a computer seat, and a seat whose connection dropped, acts after a short
// pause. A dropped seat is held for 60 s for its seat token; after that, or after "leave", the
// computer plays it to the end and the token no longer opens it.
//
// Depends on @colyseus/core, rules.js, checks.js, codes.js, store.js.
// Usage: `gameServer.define('ludo', LudoRoom).filterBy(['quickKey']);`
'use strict';

const crypto = require('node:crypto');
const { Room, ServerError, matchMaker } = require('@colyseus/core');
const { checkName, checkAvatar, checkConfig, RateLimit } = require('./checks');
const { reserveCode } = require('./codes');
const { RoomStore } = require('./store');
const settings = require('./settings');

const KIND_OPEN = 'open';
const KIND_HUMAN = 'human';
const KIND_COMPUTER = 'computer';
const KIND_EMPTY = 'empty';
const MODE = { [KIND_HUMAN]: 0, [KIND_COMPUTER]: 1, [KIND_EMPTY]: 2, [KIND_OPEN]: 2 };
const COMPUTER_NAMES = ['Ruby', 'Jade', 'Amber', 'Sky'];

function refusal(code, message) {
  return new ServerError(code, message);
}

function newToken() {
  return crypto.randomBytes(18).toString('base64url');
}

function tokenHash(token) {
  return crypto.createHash('sha256').update(String(token)).digest('hex');
}

function sameHash(a, b) {
  if (typeof a !== 'string' || typeof b !== 'string' || a.length !== b.length) return false;
  return crypto.timingSafeEqual(Buffer.from(a), Buffer.from(b));
}

class LudoRoom extends Room {
  // At matchmaking, before any room is touched: the player's name and avatar.
  static async onAuth(_token, options) {
    const name = checkName(options && options.name);
    if (!name) {
      throw refusal(4216, 'a name must be 1 to 15 characters of text, without control characters');
    }
    return { name, avatar: checkAvatar(options.avatar) };
  }

  async onCreate(options) {
    this.rules = settings.rules;
    this.redis = settings.redis;
    this.log = settings.log;
    this.autoDispose = false;
    this.patchRate = null;  // no synchronised state: the room sends messages only
    this.timers = new Set();
    this.messageRate = new Map();
    this.history = [];
    this.turnTimer = null;
    this.ended = false;
    this.writes = Promise.resolve();

    if (options.restore) {
      await this.restore(options.restore);
    } else {
      const config = checkConfig(options.config, options.quick ? 4 : 2);
      if (!config) throw refusal(4216, 'the match settings are not ones the game can play');
      this.config = options.quick ? { ...config, seats: 4 } : config;
      this.quick = !!options.quick;
      this.code = await reserveCode(this.redis, 6 * 3600, matchMaker.processId);
      this.roomId = this.code;
      this.seats = [0, 1, 2, 3].map((i) => ({
        kind: i < this.config.seats ? KIND_OPEN : KIND_EMPTY, name: '', avatar: 1,
      }));
      this.host = -1;
      this.started = false;
      this.store = new RoomStore(this.redis, this.code);
      if (!this.quick) await this.setPrivate(true);
    }
    this.maxClients = this.config.seats;
    await this.store.markLive(matchMaker.processId);
    this.setUpMessages();
    await this.save();
    this.log(`room ${this.code} ${options.restore ? 'restored' : 'created'} (${this.quick ? 'quick' : 'private'}, ${this.config.seats} seats)`);
  }

  setUpMessages() {
    this.onMessage('roll', (client) => this.onRoll(client));
    this.onMessage('choose', (client, message) => this.onChoose(client, message));
    this.onMessage('start', (client) => this.onStart(client));
    this.onMessage('sync', (client) => { if (this.counted(client)) client.send('state', this.stateFor(client)); });
    this.onMessage('leave', (client) => { if (this.counted(client)) client.leave(4000); });
    this.onMessage('*', (client, type) => {
      if (!this.counted(client)) return;
      this.refuse(client, String(type).slice(0, 32), 'unknown message type');
    });
  }

  // --- Joining and leaving ---------------------------------------------------------------

  async onJoin(client, options, auth) {
    const token = options && options.seatToken;
    if (token) {
      const seat = this.seats.findIndex((s) => s.kind === KIND_HUMAN && s.tokenHash &&
        sameHash(s.tokenHash, tokenHash(token)));
      if (seat < 0) throw refusal(4216, 'that seat token does not open a seat here (it expired, or the seat was given up)');
      const old = this.clients.find((c) => c.userData && c.userData.seat === seat);
      if (old) old.leave(4000);
      this.bindSeat(client, seat);
      this.log(`room ${this.code}: seat ${seat} back`);
      client.send('welcome', { ...this.stateFor(client), token });
      this.sendPlayers();
      this.schedule();
      return;
    }
    if (this.started) throw refusal(4216, 'this match has already started');
    const seat = this.seats.findIndex((s) => s.kind === KIND_OPEN);
    if (seat < 0) throw refusal(4216, 'this room is full');
    const fresh = newToken();
    Object.assign(this.seats[seat], {
      kind: KIND_HUMAN, name: auth.name, avatar: auth.avatar, tokenHash: tokenHash(fresh),
    });
    if (this.host < 0) this.host = seat;
    this.bindSeat(client, seat);
    await this.save();
    client.send('welcome', { ...this.stateFor(client), token: fresh });
    this.sendPlayers();
    if (this.seats.every((s) => s.kind !== KIND_OPEN)) {
      this.startMatch();
    } else if (this.quick && !this.quickTimer) {
      this.quickTimer = this.after(settings.quickWaitMs, () => this.fillWithComputers());
    }
  }

  bindSeat(client, seat) {
    client.userData = { seat };
    const s = this.seats[seat];
    s.away = false;
    s.leftAtEnd = false;
    if (s.hold) s.hold.clear();
    s.hold = null;
  }

  async onLeave(client, consented) {
    const seat = client.userData ? client.userData.seat : -1;
    if (seat < 0) return;
    const s = this.seats[seat];
    if (this.clients.some((c) => c !== client && c.userData && c.userData.seat === seat)) return;
    if (!this.started) {
      Object.assign(s, { kind: KIND_OPEN, name: '', avatar: 1, tokenHash: null });
      if (this.host === seat) this.host = this.seats.findIndex((x) => x.kind === KIND_HUMAN);
      await this.save();
      this.sendPlayers();
      if (this.host < 0) this.close();
      return;
    }
    if (this.ended) {
      // Over: it closes once every player has left it on purpose (a dropped one may still come
      // back to see the end), or when the hold after the end runs out.
      s.away = true;
      s.leftAtEnd = !!consented;
      const waiting = this.seats.some((x) => x.kind === KIND_HUMAN && x.tokenHash && !x.leftAtEnd);
      if (this.clients.length === 0 && !waiting) this.close();
      return;
    }
    s.away = true;
    if (consented) {
      this.giveUp(seat);
    } else {
      this.log(`room ${this.code}: seat ${seat} dropped, held ${settings.holdMs / 1000} s`);
      s.hold = this.after(settings.holdMs, () => this.giveUp(seat));
    }
    this.sendPlayers();
    this.schedule();
    this.closeWhenNobodyCanComeBack();
  }

  // The seat's token no longer opens it; the computer plays it to the end.
  giveUp(seat) {
    const s = this.seats[seat];
    if (s.hold) s.hold.clear();
    s.hold = null;
    s.tokenHash = null;
    this.save().catch((e) => this.log(`save: ${e.message}`));
    this.closeWhenNobodyCanComeBack();
  }

  closeWhenNobodyCanComeBack() {
    const someone = this.seats.some((s) => s.kind === KIND_HUMAN && (!s.away || s.tokenHash));
    if (!someone) this.close();
  }

  close() {
    if (this.closing) return;
    this.closing = true;
    this.log(`room ${this.code} closed`);
    // A room closed on purpose is over: only a room whose process died is restored.
    this.writes.then(() => this.store.forget()).catch(() => {})
      .then(() => this.disconnect());
  }

  onDispose() {
    for (const t of this.timers) clearTimeout(t);
    this.timers.clear();
  }

  // A timer that ends with the room.
  after(ms, fn) {
    const t = setTimeout(() => { this.timers.delete(t); fn(); }, ms);
    this.timers.add(t);
    return { clear: () => { clearTimeout(t); this.timers.delete(t); } };
  }

  // --- The match -------------------------------------------------------------------------

  onStart(client) {
    if (!this.counted(client)) return;
    const seat = client.userData.seat;
    if (this.started) return this.refuse(client, 'start', 'the match has already started');
    if (seat !== this.host) return this.refuse(client, 'start', 'only the room\'s creator starts the match');
    const filled = this.seats.filter((s) => s.kind === KIND_HUMAN).length;
    if (filled < 2) return this.refuse(client, 'start', 'at least two seats must be filled');
    for (const s of this.seats) if (s.kind === KIND_OPEN) s.kind = KIND_EMPTY;
    this.startMatch();
  }

  fillWithComputers() {
    if (this.started) return;
    let k = 0;
    for (const s of this.seats) {
      if (s.kind === KIND_OPEN) Object.assign(s, { kind: KIND_COMPUTER, name: COMPUTER_NAMES[k++], avatar: k });
    }
    this.startMatch();
  }

  startMatch() {
    if (this.quickTimer) this.quickTimer.clear();
    this.started = true;
    this.modes = this.seats.map((s) => MODE[s.kind]);
    this.match = this.rules.newMatch({ ...this.config, modes: this.modes });
    this.setPrivate(true).catch(() => {});
    this.save().catch((e) => this.log(`save: ${e.message}`));
    this.log(`room ${this.code}: match started, seats ${this.modes.join('')}`);
    this.broadcast('start', { modes: this.modes, config: this.config });
    this.sendPlayers();
    this.schedule();
  }

  onRoll(client) {
    if (!this.counted(client)) return;
    const seat = client.userData.seat;
    if (!this.started || this.ended) return this.refuse(client, 'roll', 'no match is being played');
    if (this.match.turn !== seat) return this.refuse(client, 'roll', 'it is not your turn');
    if (this.match.phase !== 'roll') return this.refuse(client, 'roll', 'choose a coin first');
    this.roll(seat);
  }

  onChoose(client, message) {
    if (!this.counted(client)) return;
    const seat = client.userData.seat;
    const coin = message && message.coin;
    if (!this.started || this.ended) return this.refuse(client, 'choose', 'no match is being played');
    if (this.match.turn !== seat) return this.refuse(client, 'choose', 'it is not your turn');
    if (this.match.phase !== 'choose') return this.refuse(client, 'choose', 'roll the die first');
    if (!Number.isInteger(coin) || ((this.match.movable >> coin) & 1) === 0 || coin < 0) {
      return this.refuse(client, 'choose', 'that coin may not move');
    }
    this.choose(seat, coin);
  }

  roll(seat) {
    const face = crypto.randomInt(1, 7);
    const r = this.match.roll(face);
    this.record({ k: 'r', s: seat, v: face }, r);
  }

  choose(seat, coin) {
    const r = this.match.choose(coin);
    this.record({ k: 'c', s: seat, v: coin }, r);
  }

  // One decided step: appended to the history in Redis, then sent to every client.
  record(step, result) {
    const ev = {
      n: this.history.length, ...step, r: result, h: this.match.hash, t: this.match.turn,
      m: this.match.movable, p: this.match.phase,
    };
    this.history.push(ev);
    this.writes = this.writes.then(() => this.store.append(step))
      .catch((e) => this.log(`room ${this.code}: history write failed: ${e.message}`))
      .then(() => this.broadcast('ev', ev));
    if (this.match.phase === 'over') this.finish();
    else this.schedule();
  }

  finish() {
    this.ended = true;
    if (this.turnTimer) this.turnTimer.clear();
    const places = this.match.places();
    this.log(`room ${this.code}: match over, places ${places.join(' ')}`);
    this.writes = this.writes.then(() => this.broadcast('end', { places }));
    // The room stays a while for players still coming back, to show them the end.
    this.after(settings.holdMs, () => this.close());
  }

  // Who acts next and when: a player present has the turn limit, anyone else the short pause.
  schedule() {
    if (this.turnTimer) this.turnTimer.clear();
    this.turnTimer = null;
    if (!this.started || this.ended || !this.match) return;
    const seat = this.match.turn;
    if (seat < 0) return;
    const s = this.seats[seat];
    const present = s.kind === KIND_HUMAN && !s.away;
    this.turnTimer = this.after(present ? settings.turnMs : settings.computerMs,
      () => this.actForSeat(seat, present));
  }

  actForSeat(seat, timedOut) {
    if (this.ended || this.match.turn !== seat) return;
    if (timedOut) this.log(`room ${this.code}: seat ${seat} ran out of time, the computer plays`);
    if (this.match.phase === 'roll') this.roll(seat);
    else if (this.match.phase === 'choose') this.choose(seat, this.match.computerChoice());
  }

  // --- State for clients, checks, storage ---------------------------------------------------

  players() {
    return this.seats.map((s) => ({ kind: s.kind, name: s.name, avatar: s.avatar, away: !!s.away }));
  }

  sendPlayers() {
    this.broadcast('players', { seats: this.players(), host: this.host, started: this.started });
  }

  stateFor(client) {
    return {
      seat: client.userData ? client.userData.seat : -1, code: this.code, config: this.config,
      quick: this.quick, host: this.host, started: this.started, modes: this.modes || null,
      seats: this.players(), history: this.history, ended: this.ended, turnMs: settings.turnMs,
    };
  }

  // Counts the client's messages; one that sends too many in a second is sent away.
  counted(client) {
    const ok = (this.messageRate.get(client.sessionId) || this.newRate(client)).allow(client.sessionId);
    if (!ok) {
      this.log(`room ${this.code}: seat ${client.userData && client.userData.seat} sent too many messages, closed`);
      client.leave(4002, 'too many messages');
    }
    return ok;
  }

  newRate(client) {
    const r = new RateLimit(settings.messagesPerSecond, 1000);
    this.messageRate.set(client.sessionId, r);
    return r;
  }

  refuse(client, what, reason) {
    this.log(`room ${this.code}: refused ${what} from seat ${client.userData && client.userData.seat}: ${reason}`);
    client.send('refused', { what, reason });
  }

  save() {
    const record = {
      config: this.config, quick: this.quick, host: this.host, started: this.started,
      modes: this.modes || null,
      seats: this.seats.map((s) => ({ kind: s.kind, name: s.name, avatar: s.avatar, tokenHash: s.tokenHash || null })),
    };
    const write = this.writes.then(() => this.store.saveRoom(record));
    this.writes = write.catch((e) => this.log(`save: ${e.message}`));
    return write;
  }

  // Takes over a room whose process died: its record and history from Redis, the history
  // replayed through the rule core; every player is away (held 60 s) until they rejoin.
  async restore(code) {
    this.code = code;
    this.roomId = code;
    this.store = new RoomStore(this.redis, code);
    const saved = await this.store.load();
    if (!saved) throw refusal(4212, `no room with code ${code}`);
    const rec = saved.record;
    this.config = rec.config;
    this.quick = rec.quick;
    this.host = rec.host;
    this.started = rec.started;
    this.seats = rec.seats.map((s) => ({ ...s, away: s.kind === KIND_HUMAN }));
    await this.setPrivate(true);
    if (!this.started) return;
    this.modes = rec.modes;
    this.match = this.rules.newMatch({ ...this.config, modes: this.modes });
    for (const step of saved.history) {
      const r = step.k === 'r' ? this.match.roll(step.v) : this.match.choose(step.v);
      if (r === 'refused') throw refusal(4213, `room ${code}: its history does not replay`);
      this.history.push({ n: this.history.length, ...step, r, h: this.match.hash, t: this.match.turn,
        m: this.match.movable, p: this.match.phase });
    }
    for (let seat = 0; seat < 4; ++seat) {
      if (this.seats[seat].kind === KIND_HUMAN && this.seats[seat].tokenHash) {
        this.seats[seat].hold = this.after(settings.holdMs, () => this.giveUp(seat));
      }
    }
    if (this.match.phase === 'over') this.finish();
    else this.schedule();
  }
}

module.exports = { LudoRoom, tokenHash };
