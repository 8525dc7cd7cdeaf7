// Posts bodies over the server's size limit with Node's own http client, one connection per
// request, and prints per request the status and body it read, or the error it got instead.
// Usage: node oversized_post.cjs <port> <length|chunked> <body bytes> <requests>
// Needs nothing beyond Node itself.
'use strict';
const http = require('http');

const [, , port, mode, size, count] = process.argv;
const total = Number(size);
const piece = Buffer.alloc(65536, 0x20);

function post() {
  return new Promise((resolve) => {
    let done = false;
    const finish = (what) => {
      if (!done) {
        done = true;
        clearTimeout(timer);
        resolve(what);
      }
    };
    const timer = setTimeout(() => finish('timeout'), 20000);
    const headers = { 'Content-Type': 'application/json' };
    if (mode === 'length') headers['Content-Length'] = total;
    const req = http.request({ host: '127.0.0.1', port: Number(port), path: '/mcp', method: 'POST',
                               headers, agent: false });
    let status = 0;
    req.on('response', (res) => {
      status = res.statusCode;
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (c) => { body += c; });
      res.on('end', () => finish(`${res.statusCode} ${body}`));
      res.on('error', (e) => finish(`error in reply ${e.code || e.message}`));
    });
    req.on('error', (e) => finish(`error ${e.code || e.message}` + (status ? ` after ${status}` : '')));
    let sent = 0;
    const pump = () => {
      while (sent < total && !req.destroyed) {
        const n = Math.min(piece.length, total - sent);
        sent += n;
        if (!req.write(n === piece.length ? piece : piece.subarray(0, n))) {
          req.once('drain', pump);
          return;
        }
      }
      if (!req.destroyed) req.end();
    };
    pump();
  });
}

(async () => {
  for (let i = 0; i < Number(count); ++i) console.log(await post());
})();
