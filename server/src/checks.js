// checks.js: what the room accepts from a client, checked once where it arrives.
//
// Names as the guest profile takes them (1 to 15 characters of valid text, no control
// characters), avatars 1..6, the match configuration the setup screen can make, and a small
// per-key counter for rates (joins by code per address, messages per connection).
//
// Depends on nothing. Usage: `const name = checkName(options.name); if (!name) refuse(...)`
'use strict';

const MAX_NAME = 15;
const AVATARS = 6;
const RULES = /^[01]{9}$/;

// The trimmed name, or null. A lone surrogate is not valid UTF-8 text; \p{Cc} are the control
// characters, \p{Cf} the invisible format ones (direction overrides and the like).
function checkName(name) {
  if (typeof name !== 'string') return null;
  const s = name.trim();
  const chars = [...s];
  if (chars.length < 1 || chars.length > MAX_NAME) return null;
  if (/\p{Cc}|\p{Cf}|\p{Cs}/u.test(s)) return null;
  if (!s.isWellFormed()) return null;
  return s;
}

function checkAvatar(avatar) {
  return Number.isInteger(avatar) && avatar >= 1 && avatar <= AVATARS ? avatar : 1;
}

// { rules, coins, start, seats } as the creator chose, or null.
function checkConfig(c, defaultSeats) {
  const config = {
    rules: c && c.rules !== undefined ? c.rules : '101101110',
    coins: c && c.coins !== undefined ? c.coins : 4,
    start: c && c.start !== undefined ? c.start : 1,
    seats: c && c.seats !== undefined ? c.seats : defaultSeats,
  };
  if (typeof config.rules !== 'string' || !RULES.test(config.rules)) return null;
  for (const [key, lo, hi] of [['coins', 2, 4], ['start', 1, 6], ['seats', 2, 4]]) {
    if (!Number.isInteger(config[key]) || config[key] < lo || config[key] > hi) return null;
  }
  return config;
}

// At most `limit` events per `windowMs` per key; old windows are forgotten as they pass.
class RateLimit {
  constructor(limit, windowMs) {
    this.limit = limit;
    this.windowMs = windowMs;
    this.windows = new Map();
  }
  allow(key, now = Date.now()) {
    let w = this.windows.get(key);
    if (!w || now - w.start >= this.windowMs) {
      if (this.windows.size > 10000) this.prune(now);
      w = { start: now, count: 0 };
      this.windows.set(key, w);
    }
    w.count += 1;
    return w.count <= this.limit;
  }
  prune(now) {
    for (const [k, w] of this.windows) if (now - w.start >= this.windowMs) this.windows.delete(k);
  }
}

module.exports = { checkName, checkAvatar, checkConfig, RateLimit, MAX_NAME };
