// transport.js: Colyseus's WebSocket transport with its keep-alive pings spread over time.
//
// The stock transport pings every connection in one go each interval, so a process holding
// thousands of connections stops for that burst (and their pongs come back as one burst too),
// which every roll in flight then waits for. Here the interval is cut into slices of about
// 100 ms and each slice pings its share of the connections: every connection is still pinged
// once an interval and still closed after the same number of pings left unanswered.
//
// Depends on @colyseus/ws-transport and ws. Usage:
//   new SpreadPingTransport({ maxPayload: 1024, pingInterval: 3000, pingMaxRetries: 2 })
'use strict';

const WebSocket = require('ws');
const { WebSocketTransport } = require('@colyseus/ws-transport');

const SLICE_MS = 100;

function noop() {}

class SpreadPingTransport extends WebSocketTransport {
  autoTerminateUnresponsiveClients(pingInterval, pingMaxRetries) {
    const slices = Math.max(1, Math.round(pingInterval / SLICE_MS));
    let round = [];
    let at = 0;
    let slice = 0;
    this.pingInterval = setInterval(() => {
      if (slice === 0) {
        round = Array.from(this.wss.clients);
        at = 0;
      }
      slice += 1;
      const end = Math.ceil((round.length * slice) / slices);
      for (; at < end; ++at) {
        const client = round[at];
        if (client.readyState !== WebSocket.OPEN) continue;  // closed since the round began
        if (client.pingCount >= pingMaxRetries) {
          client.terminate();
          continue;
        }
        client.pingCount += 1;
        client.ping(noop);
      }
      if (slice === slices) {
        slice = 0;
        round = [];
      }
    }, pingInterval / slices);
  }
}

module.exports = { SpreadPingTransport };
