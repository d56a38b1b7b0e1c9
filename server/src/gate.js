// gate.js: the matchmaking requests, checked before Colyseus handles them.
//
// Only three ways in: "create" (a private room with the creator's settings), "joinById" (a
// room by its code) and "joinOrCreate" (quick match). Each must carry this server's protocol
// version, or it is refused with a reason the game shows; an option only the server may set
// (`restore`) is dropped. Joins by code are limited per address (the connection's own, or what a
// proxy we trust says it is). A join to a room whose process died (a record in Redis, and the
// process named by its live mark or listing does not answer) first restores it on this process.
//
// Depends on @colyseus/core's matchMaker, codes.js, store.js, checks.js, settings.js.
// Usage: `installGate();` once, after the room type is defined.
'use strict';

const { matchMaker, ServerError } = require('@colyseus/core');
const { normalizeCode } = require('./codes');
const { exists, liveOwner } = require('./store');
const { RateLimit } = require('./checks');
const settings = require('./settings');

const METHODS = ['create', 'joinById', 'joinOrCreate'];

function delay(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// Whether the process `id` answers; one that does not is cleaned up by Colyseus (its rooms'
// listings removed) before this returns, so a restored listing is never removed after it.
async function answers(id) {
  return id === matchMaker.processId || matchMaker.healthCheckProcessId(id);
}

// Restores the room `code` here when no live process holds it; only one process does it at a
// time. A room held here keeps its listing (put back if a cleanup took it).
async function restoreIfOrphaned(code) {
  const redis = settings.redis;
  const local = matchMaker.getLocalRoomById(code);
  if (local) {
    if (!(await matchMaker.driver.findOne({ roomId: code }))) await local.listing.save();
    return;
  }
  if (!(await exists(redis, code))) return;
  const owner = await liveOwner(redis, code);
  if (owner && await answers(owner)) return;
  const stale = await matchMaker.driver.findOne({ roomId: code });
  if (stale && stale.processId !== owner && await answers(stale.processId)) return;
  if (!(await redis.set(`ludo:restore:${code}`, matchMaker.processId, 'PX', 5000, 'NX'))) {
    // Another process restores it: wait (bounded) until its listing is there.
    for (let i = 0; i < 50 && !(await matchMaker.driver.findOne({ roomId: code })); ++i) await delay(100);
    return;
  }
  try {
    const left = await matchMaker.driver.findOne({ roomId: code });
    if (left) await left.remove();
    await matchMaker.handleCreateRoom('ludo', { restore: code });
  } finally {
    await redis.del(`ludo:restore:${code}`);
  }
}

// The address a join by code counts against: the connection's own, or, when the connection
// comes from a proxy we trust, the player's address as that proxy says (X-Real-IP, else the
// last entry of X-Forwarded-For, the one the proxy added). Anybody else's headers are ignored:
// they would let one player pose as many and get past the limit.
function joinerAddress(authOptions) {
  const req = authOptions.req;
  const peer = String((req && req.socket && req.socket.remoteAddress) || '');
  if (!settings.trustedProxies.includes(peer)) return peer;
  const headers = (req && req.headers) || {};
  const real = headers['x-real-ip'];
  if (typeof real === 'string' && real.trim()) return real.trim();
  const forwarded = headers['x-forwarded-for'];
  if (typeof forwarded === 'string' && forwarded.trim()) {
    const hops = forwarded.split(',');
    return hops[hops.length - 1].trim();
  }
  return peer;
}

function installGate() {
  const controller = matchMaker.controller;
  const original = controller.invokeMethod.bind(controller);
  const joins = new RateLimit(settings.joinsPerMinute, 60000);
  controller.exposedMethods = METHODS;
  controller.invokeMethod = async (method, roomName, clientOptions = {}, authOptions = {}) => {
    if (!METHODS.includes(method) || roomName !== (method === 'joinById' ? roomName : 'ludo')) {
      throw new ServerError(4210, `no such request: ${String(method).slice(0, 20)}`);
    }
    const options = clientOptions && typeof clientOptions === 'object' ? clientOptions : {};
    if (options.version !== settings.protocolVersion) {
      throw new ServerError(4216, `this server speaks version ${settings.protocolVersion} of the game's protocol and the game speaks ${JSON.stringify(options.version ?? null).slice(0, 12)}: update the game`);
    }
    delete options.restore;
    if (method === 'create') {
      options.quick = false;
    } else if (method === 'joinOrCreate') {
      options.quick = true;
      options.quickKey = JSON.stringify(options.config || {}).slice(0, 200);
    } else {
      const from = joinerAddress(authOptions);
      if (!joins.allow(from)) {
        settings.log(`refused a join by code from ${JSON.stringify(from.slice(0, 60))}: too many`);
        throw new ServerError(4216, 'too many joins by code: wait a minute');
      }
      const code = normalizeCode(roomName);
      if (!code) throw new ServerError(4212, 'a room code is 6 letters and digits');
      await restoreIfOrphaned(code);
      if (!options.seatToken) {
        const record = await settings.redis.get(`ludo:room:${code}`);
        if (record && JSON.parse(record).started) {
          throw new ServerError(4216, 'this match has already started');
        }
      }
      return original(method, code, options, authOptions);
    }
    return original(method, roomName, options, authOptions);
  };
}

module.exports = { installGate, restoreIfOrphaned, joinerAddress };
