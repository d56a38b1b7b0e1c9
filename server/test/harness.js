// harness.js: Redis and server processes for one test file, on free loopback ports.
//
// Each process is started with its output watched for its ready line (bounded wait), and
// stopped by its process id when the test ends; `kill9` ends one at once, as a crash does.
//
// Depends on redis-server on the PATH and server/src/main.js. Usage:
//   const h = await Harness.start({ servers: 2, env: { LUDO_TURN_MS: '300' } });
//   (`args` adds options to every server process, e.g. ['--public', '127.0.0.1:PORT'])
//   ... h.url(0) ...; await h.stop();
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');
const path = require('node:path');

const MAIN = path.join(__dirname, '..', 'src', 'main.js');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// Starts a process and resolves with it once a line matches `ready` (rejects after timeoutMs).
function startProcess(cmd, args, env, ready, timeoutMs) {
  return new Promise((resolve, reject) => {
    const child = spawn(cmd, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
    child.output = '';
    let done = false;
    const timer = setTimeout(() => {
      if (done) return;
      done = true;
      child.kill('SIGKILL');
      reject(new Error(`${cmd} not ready in ${timeoutMs} ms:\n${child.output}`));
    }, timeoutMs);
    const watch = (chunk) => {
      child.output += chunk.toString();
      const m = child.output.match(ready);
      if (m && !done) {
        done = true;
        clearTimeout(timer);
        resolve({ child, match: m });
      }
    };
    child.stdout.on('data', watch);
    child.stderr.on('data', watch);
    child.on('exit', (code) => {
      if (!done) { done = true; clearTimeout(timer); reject(new Error(`${cmd} exited ${code}:\n${child.output}`)); }
    });
  });
}

class Harness {
  static async start({ servers = 1, env = {}, nodeArgs = [], args = [] } = {}) {
    const h = new Harness();
    h.env = env;
    h.nodeArgs = nodeArgs;
    h.args = args;
    h.redisPort = await freePort();
    const r = await startProcess('redis-server',
      ['--port', String(h.redisPort), '--bind', '127.0.0.1', '--save', '', '--appendonly', 'no'],
      {}, /Ready to accept connections/, 10000);
    h.redis = r.child;
    h.servers = [];
    for (let i = 0; i < servers; ++i) await h.addServer();
    return h;
  }

  async addServer() {
    const s = await startProcess(process.execPath, [...this.nodeArgs, MAIN, '--port', '0', '--redis', `redis://127.0.0.1:${this.redisPort}`, ...this.args],
      this.env, /serving (ws:\/\/127\.0\.0\.1:\d+)/, 15000);
    this.servers.push({ child: s.child, url: s.match[1] });
    return this.servers.length - 1;
  }

  url(i) { return this.servers[i].url; }
  output(i) { return this.servers[i].child.output; }

  kill9(i) {
    const c = this.servers[i].child;
    return new Promise((resolve) => { c.once('exit', resolve); process.kill(c.pid, 'SIGKILL'); });
  }

  async stop() {
    const stopOne = (c) => new Promise((resolve) => {
      if (c.exitCode !== null || c.signalCode !== null) return resolve();
      const t = setTimeout(() => { try { process.kill(c.pid, 'SIGKILL'); } catch (_) { /* gone */ } }, 3000);
      c.once('exit', () => { clearTimeout(t); resolve(); });
      process.kill(c.pid, 'SIGTERM');
    });
    await Promise.all(this.servers.map((s) => stopOne(s.child)));
    await stopOne(this.redis);
  }
}

module.exports = { Harness, freePort, startProcess };
