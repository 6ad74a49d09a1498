// The page's server (tools/web serve): the folder's files with their types, on the loopback
// address, and nothing outside the folder however the path is written.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, it } from 'node:test';

import { startServer } from '../../tools/web-server.mjs';

let scratch;
let server;
let port;

before(async () => {
  scratch = mkdtempSync(path.join(process.env.TMPDIR || tmpdir(), 'raildrive-serve-'));
  const site = path.join(scratch, 'site');
  mkdirSync(path.join(site, 'sub'), { recursive: true });
  writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
  writeFileSync(path.join(site, 'raildrive.wasm'), Buffer.from([0, 97, 115, 109]));
  writeFileSync(path.join(site, 'raildrive.data'), 'data');
  writeFileSync(path.join(site, 'sub', 'index.html'), 'sub');
  writeFileSync(path.join(scratch, 'secret.txt'), 'not to be served');
  let url;
  ({ server, url } = await startServer(site, 0));
  assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  port = server.address().port;
  assert.equal(server.address().address, '127.0.0.1');
});

after(() => {
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The raw path goes out as written (no client-side clean-up of dots).
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: rawPath, method }, (res) => {
      let body = '';
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

it('serves the files of its folder with their types', async () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8', '<p>page</p>'],
    ['/index.html?v=2', 200, 'text/html; charset=utf-8', '<p>page</p>'],
    ['/raildrive.wasm', 200, 'application/wasm'],
    ['/raildrive.data', 200, 'application/octet-stream', 'data'],
    ['/sub/', 200, 'text/html; charset=utf-8', 'sub'],
    ['/missing.js', 404],
    ['/sub', 404], // a folder is no file
  ];
  for (const [url, status, type, body] of cases) {
    const answer = await get(url);
    assert.equal(answer.status, status, url);
    if (type) assert.equal(answer.type, type, url);
    if (body) assert.equal(answer.body, body, url);
  }
});

it('serves nothing outside its folder, however the path is written', async () => {
  for (const url of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/sub/../../secret.txt',
    '/%2e%2e%5csecret.txt', '/index.html%00.png', '/%E0%A4%A']) {
    const answer = await get(url);
    assert.equal(answer.status, 404, url);
    assert.doesNotMatch(answer.body, /not to be served/, url);
  }
});

it('answers only GET and HEAD', async () => {
  assert.equal((await get('/', 'HEAD')).status, 200);
  assert.equal((await get('/', 'POST')).status, 405);
  assert.equal((await get('/', 'DELETE')).status, 405);
});
