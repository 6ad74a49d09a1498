// The page around the game, on its own (web/ served without the game's files): the notice to turn
// a phone held upright, and what the page says when the game cannot be had.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web-server.mjs';
import { closeBrowser, openBrowser, phone } from './support/browser.mjs';

const pageFolder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../web');

let server;
let url;
let opened;

before(async () => {
  ({ server, url } = await startServer(pageFolder, 0));
  opened = await openBrowser();
});

after(async () => {
  if (opened) await closeBrowser(opened);
  if (server) server.close();
});

async function pageOn(screen) {
  const page = await opened.browser.newPage();
  await page.setViewport({ deviceScaleFactor: 1, ...screen });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state !== 'loading', { timeout: 30_000 });
  return page;
}

it('asks for a phone held upright to be turned, and for nothing else', async () => {
  const screens = [
    ['a phone held sideways', { ...phone, isMobile: true, hasTouch: true }, false],
    ['a phone held upright', { width: phone.height, height: phone.width, isMobile: true, hasTouch: true }, true],
    ['a desktop window taller than wide', { width: 600, height: 900, isMobile: false, hasTouch: false }, false],
  ];
  for (const [what, screen, notice] of screens) {
    const page = await pageOn(screen);
    const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    assert.equal(shown, notice, what);
    await page.close();
  }
});

it('says so when the game cannot be downloaded, and the page neither scrolls nor zooms', async () => {
  const page = await pageOn({ ...phone, isMobile: true, hasTouch: true });
  const seen = await page.evaluate(() => ({
    state: document.body.dataset.state,
    text: document.getElementById('loading-text').textContent,
    scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
    viewport: document.querySelector('meta[name=viewport]').content,
  }));
  assert.equal(seen.state, 'failed');
  assert.match(seen.text, /could not be downloaded/);
  assert.equal(seen.scrolls, false);
  assert.match(seen.viewport, /user-scalable=no/);
  await page.close();
});
