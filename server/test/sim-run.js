// Runs ludo-sim clients for the room tests (the native program, or the browser build's
// ludo-sim.js under Node) and reads their reports.
'use strict';

const assert = require('node:assert');
const { spawn } = require('node:child_process');

// Starts `command` (the program and the arguments before its own) with `args` and the client's
// --timeout of `limitS` seconds; a client still running 15 s after that is killed. Returns the
// child and a promise of its output and status; `onRoom` gets the room code once it is printed.
function runSim(command, args, { onRoom, limitS = 60 } = {}) {
  const [cmd, ...pre] = command;
  const child = spawn(cmd, [...pre, ...args, '--timeout', String(limitS)], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  let told = false;
  child.stdout.on('data', (d) => {
    out += d;
    const m = out.match(/^room (\w{6})$/m);
    if (m && !told && onRoom) { told = true; onRoom(m[1]); }
  });
  child.stderr.on('data', (d) => { err += d; });
  const kill = setTimeout(() => child.kill('SIGKILL'), (limitS + 15) * 1000);
  const done = new Promise((resolve) => child.on('exit', (code, signal) => {
    clearTimeout(kill);
    resolve({ code, signal, out, err });
  }));
  return { child, done };
}

// The finishing order a client printed, as "0,1".
function orderOf(r) {
  const m = r.out.match(/^match 1: order ([\d,]+);/m);
  assert.ok(m, `no finishing order in:\n${r.out}\n${r.err}`);
  return m[1];
}

// How many state hashes a client compared with the room's; fails when one differed.
function checkedOf(r) {
  const m = r.out.match(/^hashes checked (\d+), differed (\d+)$/m);
  assert.ok(m, r.out);
  assert.strictEqual(m[2], '0', 'every state hash agreed');
  return Number(m[1]);
}

module.exports = { runSim, orderOf, checkedOf };
