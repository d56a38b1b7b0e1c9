// main.js: one server process of the online game.
//
//   node server/src/main.js [--port P] [--host H] [--public ADDRESS] [--redis URL]
//
// Loads the rule core (WebAssembly), connects to Redis (presence and the room listing shared
// by every process), defines the room and listens; prints `serving ws://HOST:PORT` once it
// takes connections. --port 0 takes a free port. Rooms are created on the process that gets
// the request; games connect straight to the process holding their room (its public address).
//
// Depends on @colyseus/core, redis-presence, redis-driver, transport.js, rules.js, LudoRoom.js.
'use strict';

const net = require('node:net');
const { monitorEventLoopDelay } = require('node:perf_hooks');
const { Server, matchMaker } = require('@colyseus/core');
const { RedisPresence } = require('@colyseus/redis-presence');
const { RedisDriver } = require('@colyseus/redis-driver');
const { loadRules } = require('./rules');
const { LudoRoom } = require('./LudoRoom');
const { installGate } = require('./gate');
const { SpreadPingTransport } = require('./transport');
const { markProcessLive } = require('./store');
const settings = require('./settings');

function parseArgs(argv) {
  const out = { port: 2567, host: '127.0.0.1', redis: process.env.LUDO_REDIS_URL || 'redis://127.0.0.1:6379', publicAddress: '' };
  for (let i = 0; i < argv.length; ++i) {
    const [name, inline] = argv[i].split('=', 2);
    const value = () => (inline !== undefined ? inline : argv[++i]);
    if (name === '--port') out.port = Number(value());
    else if (name === '--host') out.host = value();
    else if (name === '--public') out.publicAddress = value();
    else if (name === '--redis') out.redis = value();
    else throw new Error(`unknown option ${argv[i]}`);
  }
  if (!Number.isInteger(out.port) || out.port < 0 || out.port > 65535) throw new Error('--port takes 0..65535');
  return out;
}

function freePort(host) {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, host, () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// Each second, how late the event loop ran (scripts/online-load reads these lines).
function logLoopDelay() {
  const h = monitorEventLoopDelay({ resolution: 1 });
  h.enable();
  setInterval(() => {
    settings.log(`loop delay p99 ${(h.percentile(99) / 1e6).toFixed(2)} ms max ${(h.max / 1e6).toFixed(2)} ms`);
    h.reset();
  }, 1000).unref();
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  if (args.port === 0) args.port = await freePort(args.host);
  const hostForUrl = args.host.includes(':') ? `[${args.host}]` : args.host;
  const publicAddress = args.publicAddress || `${hostForUrl}:${args.port}`;
  settings.rules = await loadRules();
  const presence = new RedisPresence(args.redis);
  // The rooms' own commands share one connection; those of one event loop turn go to Redis as
  // one write (ioredis's auto-pipelining), in the order they were issued.
  settings.redis = presence.pub.duplicate({ enableAutoPipelining: true });
  const server = new Server({
    transport: new SpreadPingTransport({ maxPayload: 1024, pingInterval: 3000, pingMaxRetries: 2 }),
    presence,
    driver: new RedisDriver(args.redis),
    publicAddress,
    greet: false,
    // A room lives on the process that was asked to make it.
    selectProcessIdToCreateRoom: async () => matchMaker.processId,
  });
  // One mark for all the rooms of this process: rooms it holds are held while it refreshes it.
  await markProcessLive(settings.redis, matchMaker.processId);
  setInterval(() => {
    markProcessLive(settings.redis, matchMaker.processId).catch((e) => settings.log(`live mark: ${e.message}`));
  }, 1000).unref();
  server.define('ludo', LudoRoom).filterBy(['quickKey']);
  installGate();
  if (process.env.LUDO_LOOP_STATS === '1') logLoopDelay();
  await server.listen(args.port, args.host);
  settings.log(`serving ws://${hostForUrl}:${args.port} (process ${matchMaker.processId})`);
}

main().catch((e) => {
  process.stderr.write(`ludo-server: ${e.message}\n`);
  process.exit(1);
});
