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

// The history appends of every room of this process, gathered while the event loop handles one
// round of messages and sent to Redis as one pipeline once that round is done (setImmediate),
// instead of one write each. A room waits for its own reply before it sends its step on.
class AppendQueue {
  constructor(redis) {
    this.redis = redis;
    this.queue = [];
  }
  push(key, value) {
    return new Promise((resolve, reject) => {
      if (this.queue.length === 0) setImmediate(() => this.flush());
      this.queue.push({ key, value, resolve, reject });
    });
  }
  flush() {
    const batch = this.queue;
    this.queue = [];
    const pipeline = this.redis.pipeline();
    for (const a of batch) pipeline.rpush(a.key, a.value);
    pipeline.exec().then((results) => {
      results.forEach(([err, length], i) => (err ? batch[i].reject(err) : batch[i].resolve(length)));
    }, (err) => { for (const a of batch) a.reject(err); });
  }
}

const queues = new WeakMap();
function appends(redis) {
  if (!queues.has(redis)) queues.set(redis, new AppendQueue(redis));
  return queues.get(redis);
}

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
  // One command per step (the round trip is on every roll's path), sent with the other rooms'
  // steps of the same event loop turn; the key's expiry is set with its first entry.
  async append(event) {
    const length = await appends(this.redis).push(this.histKey, JSON.stringify(event));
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
