// A small static file server on 127.0.0.1 for the page and its tests: serves one folder,
// nothing outside it, with the types the page needs. The tests take a free port (0).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function startServer(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file;
    try {
      file = path.resolve(base, '.' + decodeURIComponent(url.pathname));
    } catch (e) {
      file = '';  // a damaged %-escape
    }
    // A folder shows its index.html.
    if (file && (file === base || file.startsWith(base + path.sep)) && fs.existsSync(file) &&
        fs.statSync(file).isDirectory()) {
      file = path.join(file, 'index.html');
    }
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port,
        close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
      });
    });
  });
}

module.exports = { startServer };

// As a program: node static-server.js DIR [PORT] serves DIR until stopped.
if (require.main === module) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] || 8000);
  const base = path.resolve(dir || '.');
  startServer(base, port).then((s) => {
    console.log('web: the game is at ' + s.url + '/ (Ctrl-C stops the server)');
  });
}
