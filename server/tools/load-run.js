// load-run.js: scripts/online-load's body. Starts Redis and the server processes (the tests'
// harness: free loopback ports, ready lines, stopped by process id), runs the simulated players
// in `drivers` processes, merges what they measured and prints it.
//
//   node server/tools/load-run.js ROOMS SECONDS PROCESSES DRIVERS PACE [PROFILE_DIR]
'use strict';

const { spawn } = require('node:child_process');
const path = require('node:path');
const { Harness } = require('../test/harness');

const [rooms, seconds, processes, drivers, pace] = process.argv.slice(2, 7).map(Number);
const profileDir = process.argv[7] || '';  // where the server processes write CPU profiles
const nodeArgs = profileDir ? ['--cpu-prof', '--cpu-prof-dir', profileDir] : [];

function runDriver(urls, n, offset) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [...nodeArgs, path.join(__dirname, 'load.js'), '--urls', urls.join(','),
      '--rooms', String(n), '--seconds', String(seconds), '--offset', String(offset),
      '--pace', String(pace || 0)],
    { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    const limit = setTimeout(() => child.kill('SIGKILL'), (seconds + 120 + n / 50) * 1000);
    child.on('exit', () => {
      clearTimeout(limit);
      try { resolve(JSON.parse(out.trim().split('\n').pop())); } catch (e) { reject(new Error(`driver output: ${out.slice(0, 200)}`)); }
    });
  });
}

function pct(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function main() {
  const h = await Harness.start({
    servers: processes,
    nodeArgs,
    env: { LUDO_MESSAGES_PER_SECOND: '100000', LUDO_JOINS_PER_MINUTE: '100000000', LUDO_TURN_MS: '60000', LUDO_COMPUTER_MS: '0', LUDO_LOOP_STATS: '1' },
  });
  try {
    const urls = h.servers.map((s) => s.url);
    const per = Math.ceil(rooms / drivers);
    const results = await Promise.all(Array.from({ length: drivers }, (_, i) =>
      runDriver(urls, Math.min(per, rooms - i * per), i * per)));
    const rolls = results.reduce((a, r) => a + r.rolls, 0);
    const secondsMeasured = Math.max(...results.map((r) => r.seconds));
    const samples = results.flatMap((r) => r.samples).sort((a, b) => a - b);
    const failures = results.reduce((a, r) => a + r.failures, 0);
    const fmt = (v) => v.toFixed(2);
    // The servers' event loop lateness over the measured seconds (their last lines of it).
    const serverLoop = h.servers.map((_, i) => [...h.output(i).matchAll(/loop delay p99 ([\d.]+) ms/g)]
      .slice(-Math.max(1, Math.floor(secondsMeasured))).map((m) => Number(m[1])));
    const worstSecond = Math.max(...serverLoop.flat());
    const medianSecond = serverLoop.flat().sort((a, b) => a - b)[Math.floor(serverLoop.flat().length / 2)];
    const driverLoop = Math.max(...results.map((r) => r.loopP99 || 0));
    process.stdout.write(`online-load: ${rooms} rooms, ${processes} server process(es), ${drivers} driver process(es), players acting after ${pace || 0} ms, ${secondsMeasured.toFixed(1)} s\n`);
    process.stdout.write(`  ${Math.round(rolls / secondsMeasured)} rolls/s; round trip of a roll p50 ${fmt(pct(samples, 50))} ms, p99 ${fmt(pct(samples, 99))} ms, max ${fmt(samples[samples.length - 1] || NaN)} ms (${samples.length} sampled); ${failures} failed joins\n`);
    process.stdout.write(`  event loop delay p99: servers ${fmt(medianSecond)} ms in their median second, ${fmt(worstSecond)} ms in their worst; drivers ${fmt(driverLoop)} ms (worst driver)\n`);
  } finally {
    await h.stop();
  }
}

main().catch((e) => { process.stderr.write(`online-load: ${e.message}\n`); process.exit(1); });
