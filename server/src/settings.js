// settings.js: what one server process was started with, shared by its rooms.
//
// Times in milliseconds from the environment (the tests shorten them), the rule core module,
// the Redis client and the log, filled in by main.js before the first room is made. The log's
// lines of one event loop turn go out in one write (a pipe's writes block the process), and
// whatever is left is written when the process exits.
//
// Depends on nothing. Usage: `const settings = require('./settings'); settings.turnMs`
'use strict';

const fs = require('node:fs');

let pending = [];
function flush() {
  if (pending.length === 0) return;
  const text = pending.join('');
  pending = [];
  process.stdout.write(text);
}
function log(line) {
  if (pending.length === 0) setImmediate(flush);
  pending.push(`${line}\n`);
}
process.on('exit', () => {
  if (pending.length) fs.writeSync(1, pending.join(''));
  pending = [];
});

// A list of addresses from the environment ("" names none), or the fallback when it is unset.
function addresses(name, fallback) {
  const v = process.env[name];
  if (v === undefined) return fallback;
  return v.split(',').map((a) => a.trim()).filter((a) => a !== '');
}

function ms(name, fallback) {
  const v = Number(process.env[name]);
  return Number.isFinite(v) && v >= 0 ? v : fallback;
}

module.exports = {
  protocolVersion: 1,
  turnMs: ms('LUDO_TURN_MS', 20000),          // a present player's time to act
  computerMs: ms('LUDO_COMPUTER_MS', 700),    // a computer (or absent) seat's pause
  holdMs: ms('LUDO_HOLD_MS', 60000),          // a dropped seat waits this long for its player
  quickWaitMs: ms('LUDO_QUICK_WAIT_MS', 15000), // a quick match waits this long for players
  messagesPerSecond: ms('LUDO_MESSAGES_PER_SECOND', 30),
  joinsPerMinute: ms('LUDO_JOINS_PER_MINUTE', 30), // joins by code from one address
  // Proxies whose word on a player's address is taken (the page's server on this machine by
  // default; a balancer's addresses when there is one): X-Real-IP or X-Forwarded-For from any
  // other connection is ignored.
  trustedProxies: addresses('LUDO_TRUSTED_PROXIES', ['127.0.0.1', '::1', '::ffff:127.0.0.1']),
  rules: null,
  redis: null,
  log,
};
