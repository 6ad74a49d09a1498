// Serves the browser build's folder on the loopback address only: the page, the game's script,
// its .wasm and its data file, each with its proper type. Nothing outside the folder is served.
//   node tools/web-server.mjs FOLDER [PORT]     (PORT 0: any free port)
// tools/web serve starts it; the browser test imports startServer.
import { createServer } from 'node:http';
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

export const host = '127.0.0.1';

// The file a request path names inside root, or null when it names none (or lies outside).
export function fileFor(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  if (decoded.endsWith('/')) decoded += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  const inside = path.relative(root, file);
  if (inside === '' || inside.startsWith('..') || path.isAbsolute(inside)) return null;
  return file;
}

function refuse(response, status, message) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
  response.end(message + '\n');
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.setHeader('Allow', 'GET, HEAD');
    return refuse(response, 405, 'only GET and HEAD');
  }
  const file = fileFor(root, request.url || '/');
  if (!file) return refuse(response, 404, 'not found');
  let info;
  try {
    info = await stat(file);
  } catch {
    return refuse(response, 404, 'not found');
  }
  if (!info.isFile()) return refuse(response, 404, 'not found');
  response.writeHead(200, {
    'Content-Type': types[path.extname(file).toLowerCase()] || 'application/octet-stream',
    'Content-Length': info.size,
    'Cache-Control': 'no-cache',
    'X-Content-Type-Options': 'nosniff',
  });
  if (request.method === 'HEAD') return response.end();
  createReadStream(file)
    .on('error', () => response.destroy())
    .pipe(response);
}

// Starts serving root; resolves to the server and the page's address once it listens.
export function startServer(root, port = 0) {
  const folder = path.resolve(root);
  const server = createServer((request, response) => {
    answer(folder, request, response).catch(() => {
      if (!response.headersSent) refuse(response, 500, 'could not read the file');
      else response.destroy();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      resolve({ server, url: `http://${host}:${bound}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, portText = '8080'] = process.argv.slice(2);
  const port = Number(portText);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node tools/web-server.mjs FOLDER [PORT]   (PORT a whole number 0 to 65535)');
    process.exit(2);
  }
  stat(path.join(folder, 'index.html'))
    .catch(() => {
      console.error(`web-server: ${folder} holds no index.html (build it first: tools/web build)`);
      process.exit(1);
    })
    .then(() => startServer(folder, port))
    .then(({ url }) => console.log(`RailDrive is served at ${url} (Ctrl-C stops it)`))
    .catch((error) => {
      console.error(`web-server: cannot listen on ${host}:${port}: ${error.message}`);
      process.exit(1);
    });
}
