// Debian's Chromium, headless, with software WebGL 2 (SwiftShader), opened by puppeteer-core on a
// page the size of a phone held sideways, with a touch screen.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// The browser: RAILDRIVE_CHROMIUM, or the first of these on PATH.
export function chromiumPath() {
  if (process.env.RAILDRIVE_CHROMIUM) return process.env.RAILDRIVE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (tools/deps installs Debian\'s; RAILDRIVE_CHROMIUM names another)');
}

// A phone held sideways: 844 x 390 CSS pixels.
export const phone = { width: 844, height: 390 };

export async function openBrowser() {
  const profile = mkdtempSync(path.join(process.env.TMPDIR || tmpdir(), 'raildrive-chromium-'));
  const args = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    // Sound waits for the player's first tap, as on a phone.
    '--autoplay-policy=document-user-activation-required',
    // The game's frames go on while the test waits on other things.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox will not start as root; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    protocolTimeout: 180_000,
    dumpio: process.env.RAILDRIVE_CHROMIUM_LOG === '1', // the browser's own messages, to find a fault
  });
  return { browser, profile };
}

// Closes the browser and removes its profile folder.
export async function closeBrowser({ browser, profile }) {
  await browser.close().catch(() => {});
  rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
}

export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true });
  return page;
}
