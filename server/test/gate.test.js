// The join limit's address: a proxy's word is taken only from a proxy we trust, so a player who
// names other addresses in X-Forwarded-For or X-Real-IP is still counted as one.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const http = require('node:http');
const { Harness } = require('./harness');
const settings = require('../src/settings');
const { joinerAddress } = require('../src/gate');

test('whose address counts: the connection, or a trusted proxy for it', () => {
  const saved = settings.trustedProxies;
  settings.trustedProxies = ['127.0.0.1', '::1'];
  const from = (peer, headers = {}) => joinerAddress({ req: { socket: { remoteAddress: peer }, headers } });
  const cases = [
    ['203.0.113.9', {}, '203.0.113.9'],
    ['203.0.113.9', { 'x-real-ip': '10.1.1.1' }, '203.0.113.9'],
    ['203.0.113.9', { 'x-forwarded-for': '10.1.1.1' }, '203.0.113.9'],
    ['127.0.0.1', { 'x-real-ip': ' 198.51.100.7 ' }, '198.51.100.7'],
    ['::1', { 'x-forwarded-for': '10.9.9.9, 198.51.100.8' }, '198.51.100.8'],
    ['127.0.0.1', { 'x-real-ip': '198.51.100.7', 'x-forwarded-for': '10.9.9.9' }, '198.51.100.7'],
    ['127.0.0.1', { 'x-real-ip': ['a', 'b'] }, '127.0.0.1'],
    ['127.0.0.1', { 'x-forwarded-for': ' ' }, '127.0.0.1'],
  ];
  try {
    for (const [peer, headers, expected] of cases) {
      assert.strictEqual(from(peer, headers), expected, `${peer} ${JSON.stringify(headers)}`);
    }
    assert.strictEqual(joinerAddress({}), '');
  } finally {
    settings.trustedProxies = saved;
  }
});

function joinWithHeader(base, code, forwarded) {
  const body = JSON.stringify({ version: 1, name: 'Eve' });
  const u = new URL(`${base.replace(/^ws/, 'http')}/matchmake/joinById/${code}`);
  return new Promise((resolve, reject) => {
    const req = http.request(u, {
      method: 'POST',
      timeout: 5000,
      headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body),
        'X-Forwarded-For': forwarded, 'X-Real-IP': forwarded },
    }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => { try { resolve(JSON.parse(Buffer.concat(chunks).toString())); } catch (e) { reject(e); } });
    });
    req.on('timeout', () => req.destroy(new Error('matchmaking timed out')));
    req.on('error', reject);
    req.end(body);
  });
}

test('a server that trusts no proxy counts forged addresses as the one connection they come from', async () => {
  const h = await Harness.start({ env: { LUDO_JOINS_PER_MINUTE: '3', LUDO_TRUSTED_PROXIES: '' } });
  try {
    const answers = [];
    for (let i = 0; i < 4; ++i) answers.push(await joinWithHeader(h.url(0), 'ABCDEF', `10.0.0.${i + 1}`));
    for (const a of answers.slice(0, 3)) assert.doesNotMatch(String(a.error), /too many/);
    assert.match(String(answers[3].error), /too many joins by code/);
  } finally {
    await h.stop();
  }
});
