// Frame time of the browser build in headless Chromium with software WebGL 2, on a phone-sized
// page (844 x 390): the start screen, and career level 1 driven at a quarter of the throttle.
// For each view: the game's own figure (stats:frame-ms, the median main-thread work of the last
// 60 frames, as the desktop's --stats and scripts read it) and the page's frame interval (the
// median time between two animation frames over 5 s, which includes the software rasteriser).
//   node bench/web/frame-time.mjs [FOLDER]   (FOLDER: the built page, by default build/web/app)
// Beside them, in the same run, the desktop build's offscreen figure for the same views at the
// same size (raildrive --headless --render --window 844x390, start-screen.script and
// career-01.script here; RAILDRIVE_DESKTOP names the program, by default build/test/app/raildrive).
// bench/README.md has the figures.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web-server.mjs';
import { closeBrowser, openBrowser, phonePage } from '../../tests/web/support/browser.mjs';
import { Game } from '../../tests/web/support/game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const folder = path.resolve(process.argv[2] || process.env.RAILDRIVE_WEB_BUILD || path.join(root, 'build/web/app'));

async function frameInterval(page, seconds) {
  return page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        const gaps = [];
        let last = performance.now();
        const started = last;
        function frame(now) {
          gaps.push(now - last);
          last = now;
          if (now - started < ms) requestAnimationFrame(frame);
          else {
            gaps.sort((a, b) => a - b);
            resolve({ median: gaps[Math.floor(gaps.length / 2)], frames: gaps.length });
          }
        }
        requestAnimationFrame(frame);
      }),
    seconds * 1000,
  );
}

async function measure(page, game, view) {
  const interval = await frameInterval(page, 5);
  const work = Number(await game.probe('stats:frame-ms'));
  console.log(
    `${view}: game frame work ${work.toFixed(2)} ms (median of 60), frame interval ${interval.median.toFixed(1)} ms ` +
      `(median of ${interval.frames}, ${(1000 / interval.median).toFixed(0)} frames a second)`,
  );
}

// The desktop's own figure for a view: the script's printed stats:frame-ms.
function desktopFigure(script) {
  const program = process.env.RAILDRIVE_DESKTOP || path.join(root, 'build/test/app/raildrive');
  const data = mkdtempSync(path.join(tmpdir(), 'raildrive-bench-'));
  try {
    const out = execFileSync(
      program,
      ['--headless', '--render', '--window', '844x390', '--assets', path.join(root, 'assets'), '--data-dir', data,
        '--script', path.join(root, 'bench/web', script)],
      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] },
    );
    const figure = out.split('\n').find((line) => /^[0-9.]+$/.test(line.trim()));
    return `${Number(figure).toFixed(2)} ms`;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}
for (const [view, script] of [['start screen (consent)', 'start-screen.script'], ['career level 1, driving', 'career-01.script']]) {
  console.log(`desktop, offscreen, ${view}: game frame work ${desktopFigure(script)} (median of 60)`);
}

const { server, url } = await startServer(folder, 0);
const opened = await openBrowser();
try {
  const page = await phonePage(opened.browser);
  const game = new Game(page);
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 120_000 });
  await game.is('active:/Canvas/Consent/Dialog', true, 60);
  await new Promise((resolve) => setTimeout(resolve, 2000));
  await measure(page, game, 'start screen (consent)');

  // Career level 1 by the player's road, with a finger.
  await game.tap('/Canvas/Consent/Dialog/Yes');
  await game.tap('/Canvas/Skip', 90);
  await game.is('scene', 'MainMenu', 60);
  await game.tap('/Canvas/DailyRewardPanel/Close');
  await game.tap('/Canvas/ProfilePanel/Close');
  await game.tap('/Canvas/Buttons/Play');
  await game.is('scene', 'TrainSelection', 60);
  await game.tap('/Canvas/Play');
  await game.is('scene', 'LevelSelection', 60);
  await game.tap('/Canvas/ModeScreen/Career');
  await game.tap('/Canvas/ModeScreen/Next');
  await game.tap('/Canvas/LevelScreen/Career/Pages/Page0/Level1');
  await game.tap('/Canvas/LevelScreen/Next');
  await game.is('scene', 'GamePlay', 60);
  await game.tap('/Canvas/MissionBox/Start', 90);
  const travel = await game.placeOf('/Canvas/Controls/Throttle/Handle Area');
  const grip = await game.centreOf('/Canvas/Controls/Throttle/Handle Area/Handle');
  const finger = await page.touchscreen.touchStart(grip.x, grip.y);
  await game.slide(finger, grip, { x: grip.x, y: travel.y + travel.height * 0.8 });
  await finger.end();
  await new Promise((resolve) => setTimeout(resolve, 3000));
  await measure(page, game, 'career level 1, driving');
} finally {
  await closeBrowser(opened);
  server.close();
}
