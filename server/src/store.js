// store.js: a room's match kept in Redis, so another process can take it over.
//
// Three keys per room code: `ludo:room:CODE` (the configuration, the seats with their players'
// names and the hashes of their seat tokens, whether the match started), `ludo:hist:CODE` (every
// roll and choice in order, appended as it is decided) and `ludo:live:CODE` (the process that
// holds the room, written when it takes the room). Each process refreshes one key of its own,
// `ludo:proc:PROCESS`, every second; it is gone 3 s after that process died, and a room whose
// holder has no such key is held by nobody. Replaying the history through the rule core gives
// the match back exactly (the core is deterministic).
//
// Depends on an ioredis client. Usage: `const store = new RoomStore(redis, code); await store.append(ev);`
'use strict';

const TTL_SECONDS = 6 * 3600;
const LIVE_MS = 3000;

class RoomStore {
  constructor(redis, code) {
    this.redis = redis;
    this.code = code;
    this.roomKey = `ludo:room:${code}`;
    this.histKey = `ludo:hist:${code}`;
    this.liveKey = `ludo:live:${code}`;
  }
  async saveRoom(record) {
    await this.redis.multi()
      .set(this.roomKey, JSON.stringify(record), 'EX', TTL_SECONDS)
      .expire(`ludo:code:${this.code}`, TTL_SECONDS)
      .exec();
  }
  // One command per step (the round trip is on every roll's path); the key's expiry is set
  // with its first entry.
  async append(event) {
    const length = await this.redis.rpush(this.histKey, JSON.stringify(event));
    if (length === 1) await this.redis.expire(this.histKey, TTL_SECONDS);
  }
  async markLive(owner) {
    await this.redis.set(this.liveKey, owner, 'EX', TTL_SECONDS);
  }
  async load() {
    const [room, hist] = await Promise.all([
      this.redis.get(this.roomKey), this.redis.lrange(this.histKey, 0, -1)]);
    if (!room) return null;
    return { record: JSON.parse(room), history: hist.map((h) => JSON.parse(h)) };
  }
  async forget() {
    await this.redis.del(this.roomKey, this.histKey, this.liveKey, `ludo:code:${this.code}`);
  }
}

// This process is alive for LIVE_MS more: refreshed every second by main.js.
async function markProcessLive(redis, owner) {
  await redis.set(`ludo:proc:${owner}`, '1', 'PX', LIVE_MS);
}

// The process holding the room, while that process is alive; null otherwise.
async function liveOwner(redis, code) {
  const owner = await redis.get(`ludo:live:${code}`);
  if (!owner) return null;
  return (await redis.exists(`ludo:proc:${owner}`)) === 1 ? owner : null;
}

async function exists(redis, code) {
  return (await redis.exists(`ludo:room:${code}`)) === 1;
}

module.exports = { RoomStore, liveOwner, markProcessLive, exists, LIVE_MS };
