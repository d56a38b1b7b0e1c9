// codes.js: the 6-character room codes players read out to each other.
//
// Drawn from a cryptographic source over an alphabet without the characters that look alike
// (0 O, 1 I L), and reserved in Redis with SET NX, so no two rooms on any process share one
// while the room lives (the key expires with the room's other keys).
//
// Depends on node:crypto, an ioredis client. Usage: `const code = await reserveCode(redis, ttl);`
'use strict';

const crypto = require('node:crypto');

const ALPHABET = 'ABCDEFGHJKMNPQRSTUVWXYZ23456789';
const LENGTH = 6;
const CODE = new RegExp(`^[${ALPHABET}]{${LENGTH}}$`);

function drawCode() {
  let s = '';
  for (let i = 0; i < LENGTH; ++i) s += ALPHABET[crypto.randomInt(ALPHABET.length)];
  return s;
}

// Codes typed by a player: case and spaces forgiven; null when it cannot be a code.
function normalizeCode(text) {
  if (typeof text !== 'string') return null;
  const s = text.replace(/\s+/g, '').toUpperCase();
  return CODE.test(s) ? s : null;
}

async function reserveCode(redis, ttlSeconds, owner) {
  for (let attempt = 0; attempt < 20; ++attempt) {
    const code = drawCode();
    if (await redis.set(`ludo:code:${code}`, owner, 'EX', ttlSeconds, 'NX')) return code;
  }
  throw new Error('no free room code after 20 draws');
}

module.exports = { ALPHABET, LENGTH, drawCode, normalizeCode, reserveCode };
