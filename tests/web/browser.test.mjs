// RailDrive's browser build played in headless Chromium on a phone-sized touch screen held
// sideways: the page loads with its loading bar, a new player walks from the consent screen to
// career level 1 with a finger, drives with the throttle while a second finger holds the brake,
// wins the level, and finds the progress again after a reload. The steps run in order, each on
// the state the one before left.
//   RAILDRIVE_WEB_BUILD: the built page's folder (tools/web build; by default build/web/app)
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';

import { startServer } from '../../tools/web-server.mjs';
import { closeBrowser, openBrowser, phone, phonePage } from './support/browser.mjs';
import { Game, pictureMeasures } from './support/game.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const build = path.resolve(process.env.RAILDRIVE_WEB_BUILD || path.join(root, 'build/web/app'));
const shots = path.join(path.dirname(build), 'shots'); // what the test saw, to look at

const throttle = '/Canvas/Controls/Throttle';
const brake = '/Canvas/Controls/Brake';
const speed = 'text:/Canvas/Hud/Speed';
const trainPosition = 'field:SplineControllerInputRail.playerTrain.0.splineController.0.position';

describe('RailDrive in the browser, on a phone held sideways', () => {
  let server;
  let opened;
  let page;
  let game;
  const pageErrors = [];

  async function screenshot(name) {
    const png = await page.screenshot({ type: 'png' });
    mkdirSync(shots, { recursive: true });
    writeFileSync(path.join(shots, `${name}.png`), png);
    return pictureMeasures(page, png);
  }
  async function whenRunning() {
    await page.waitForFunction(() => document.body.dataset.state !== 'loading', { timeout: 120_000 });
    const state = await page.evaluate(() => document.body.dataset.state);
    const said = await page.evaluate(() => document.getElementById('loading-text').textContent);
    assert.equal(state, 'running', `the page says: ${said}`);
  }

  before(async () => {
    assert.ok(existsSync(path.join(build, 'index.html')), `${build} holds no page: build it first (tools/web build)`);
    ({ server } = await startServer(build, 0));
    opened = await openBrowser();
    page = await phonePage(opened.browser);
    page.on('pageerror', (error) => pageErrors.push(error.message));
    // What the loading bar showed, noted as it changes.
    await page.evaluateOnNewDocument(() => {
      window.loadingSeen = [];
      document.addEventListener('DOMContentLoaded', () => {
        const fill = document.getElementById('loading-fill');
        const text = document.getElementById('loading-text');
        new MutationObserver(() => window.loadingSeen.push([fill.style.width, text.textContent])).observe(fill, {
          attributes: true,
        });
      });
    });
    game = new Game(page);
  });

  after(async () => {
    if (opened) await closeBrowser(opened);
    if (server) server.close();
  });

  it('fills the loading bar while the data downloads, then shows the game full screen', async () => {
    const { port } = server.address();
    await page.goto(`http://127.0.0.1:${port}/`);
    await whenRunning();
    const seen = await page.evaluate(() => window.loadingSeen);
    assert.ok(
      seen.some(([width, text]) => width === '100%' && / of [\d.]+ MB/.test(text)),
      `the bar reached the whole data file: ${JSON.stringify(seen)}`,
    );
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('canvas').getBoundingClientRect();
      return {
        canvas: [canvas.left, canvas.top, canvas.width, canvas.height],
        loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
        scrolls: document.scrollingElement.scrollHeight > innerHeight || document.scrollingElement.scrollWidth > innerWidth,
      };
    });
    assert.deepEqual(layout, { canvas: [0, 0, phone.width, phone.height], loadingShown: false, scrolls: false });
    await game.is('scene', 'Consent', 60);
    // Whether the browser holds the sound back before a tap is its own choice (headless Chromium
    // does not always); after the first tap it must play.
    assert.equal((await page.evaluate(() => window.raildrive.sound())).length, 1, 'the game opened its sound');
  });

  it('walks a new player by touch from the consent screen to career level 1', async () => {
    await game.tap('/Canvas/Consent/Dialog/Yes', 30);
    await game.is('scene', 'Splash', 30);
    assert.deepEqual(await page.evaluate(() => window.raildrive.sound()), ['running'], 'the first tap starts the sound');
    await game.is('scene', 'Intro', 60);
    await game.tap('/Canvas/Skip', 60);
    await game.is('scene', 'MainMenu', 60);
    await game.tap('/Canvas/DailyRewardPanel/Close');
    await game.tap('/Canvas/ProfilePanel/Close');
    await game.is('active:/Canvas/ProfilePanel', false);
    assert.equal((await screenshot('1-menu')).colours > 40, true, 'the menu is drawn');
    await game.tap('/Canvas/Buttons/Play');
    await game.is('scene', 'TrainSelection', 60);
    await game.tap('/Canvas/Play');
    await game.is('scene', 'LevelSelection', 60);
    await game.tap('/Canvas/ModeScreen/Career');
    await game.tap('/Canvas/ModeScreen/Next');
    await game.tap('/Canvas/LevelScreen/Career/Pages/Page0/Level1');
    assert.equal(await game.probe('pref:CurrentLevel'), '0');
    await game.tap('/Canvas/LevelScreen/Next');
    await game.is('scene', 'GamePlay', 60);
    // A first run shows the driving tutorials, which freeze the level and pass by themselves.
    await game.is('active:/Canvas/LeverTutorial', true, 90);
    await game.is('active:/Canvas/LeverTutorial', false, 30);
    await game.is('timescale', 1, 10);
    await game.tap('/Canvas/MissionBox/Start', 30);
    await game.is('active:/Canvas/MissionBox', false);
  });

  it('pauses the level while the phone is held upright, behind the notice to turn it', async () => {
    const notice = () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
    assert.equal(await notice(), false);
    await page.setViewport({ width: phone.height, height: phone.width, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    assert.equal(await notice(), true, 'upright: the notice covers the game');
    await game.is('active:/Canvas/PausePanel', true, 10);
    await page.setViewport({ ...phone, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true });
    assert.equal(await notice(), false);
    // Turned back, the game draws on the whole page again.
    await page.waitForFunction(
      (w, h) => document.getElementById('canvas').width === w && document.getElementById('canvas').height === h,
      { timeout: 10_000 },
      phone.width,
      phone.height,
    );
    await game.tap('/Canvas/PausePanel/Resume');
    await game.is('timescale', 1);
  });

  it('drives with a finger on the throttle while a second finger holds the brake', async () => {
    assert.equal(await game.probe(speed), '0');
    await game.closeAd();
    const travel = await game.placeOf(`${throttle}/Handle Area`);
    const grip = await game.centreOf(`${throttle}/Handle Area/Handle`);
    // A fifth of the travel up from the brake: the value -0.6, a gentle 45 km/h.
    const driving = { x: grip.x, y: travel.y + travel.height * 0.8 };
    const first = await page.touchscreen.touchStart(grip.x, grip.y);
    await game.slide(first, grip, driving);
    await game.until(`value:${throttle}`, (v) => Math.abs(Number(v) + 0.6) < 0.05, 5);
    const fast = Number(await game.until(speed, (v) => Number(v) >= 40, 30));

    const second = await game.touchDown(brake);
    await game.is(`value:${throttle}`, -1, 5);
    await game.until(speed, (v) => Number(v) < fast - 10, 20);
    await second.end();
    await game.until(`value:${throttle}`, (v) => Math.abs(Number(v) + 0.6) < 0.05, 5);
    await first.end();
    await game.until(speed, (v) => Number(v) >= 40, 30);
    const view = await page.evaluate(() => [window.visualViewport.scale, window.scrollX, window.scrollY]);
    assert.deepEqual(view, [1, 0, 0], 'two fingers neither zoom nor scroll the page');

    const picture = await screenshot('2-career-1-driving');
    assert.deepEqual([picture.width, picture.height], [phone.width, phone.height]);
    // A blank or one-colour screen has nearly all its pixels in one colour; the level's grass
    // alone covers about half of this view.
    assert.ok(picture.colours > 60 && picture.otherShare > 0.25, `the level is drawn: ${JSON.stringify(picture)}`);
  });

  it('brakes in the platform and wins the level', async () => {
    // Software WebGL on a small machine draws about a frame a second, and the run to the
    // platform, the stop and the panel's delay are counted in game time: generous ceilings,
    // never a measure of speed.
    await game.until(trainPosition, (v) => Number(v) > 475, 600);
    const held = await game.touchDown(brake);
    await game.is('active:/Canvas/WinPanel', true, 300);
    await held.end();
    assert.equal(await game.probe('pref:UnlockedLevels'), '1');
    assert.equal(await game.probe('pref:Coins'), '1100');
    await game.is('active:/Canvas/WinPanel/NextSlot/Next', true, 60);
    const picture = await screenshot('3-career-1-won');
    assert.ok(picture.colours > 40, `the win panel is drawn: ${JSON.stringify(picture)}`);
  });

  it('keeps the progress across a reload', async () => {
    await page.reload();
    await whenRunning();
    await game.until('scene', (scene) => scene !== '', 60);
    assert.notEqual(await game.probe('scene'), 'Consent', 'the answer to the consent screen was kept');
    assert.equal(await game.probe('pref:UnlockedLevels'), '1');
    assert.equal(await game.probe('pref:Coins'), '1100');
    assert.deepEqual(pageErrors, [], 'the page threw nothing');
  });
});
