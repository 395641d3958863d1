// The browser build, played in Debian's Chromium (headless, software WebGL) through playwright-core:
// it loads and draws, takes taps and two fingers at once, keeps its saves across a reload, plays a
// fight to its end, starts offline after one visit, and stays inside its download budget.
// Run by `make test` after `make web`; `node --test tests/web/` alone uses the build in build/web/.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {StaticServer} from './static_server.mjs';
import {decodePng, colourAt, coarseColours} from './png.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const web = path.join(repo, 'build', 'web');
const {chromium} = await import(path.join(repo, '.tools', 'node_modules', 'playwright-core', 'index.mjs'));

const PHONE = {viewport: {width: 844, height: 390}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
const WHOLE_BUDGET = 5.5e6;       // every fetched file, gzip -9
const FIRST_MENU_BUDGET = 2.5e6;  // what the first menu frame needs
const DOWN_PUNCH = 14;            // the player's move code for punch + Down

let server, browser, base;

before(async () => {
  assert.ok(fs.existsSync(path.join(web, 'index.html')), 'build/web/ is empty: run make web first');
  server = new StaticServer(web);
  base = await server.start();
  browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// A page of the game with its console read: trace lines (JSON objects) and errors kept apart.
async function openGame(context, query = '') {
  const page = await context.newPage();
  const game = {page, trace: [], errors: []};
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{')) {
      try { game.trace.push(JSON.parse(text)); return; } catch { /* not a trace line */ }
    }
    if (m.type() === 'error') game.errors.push(text);
  });
  page.on('pageerror', (e) => game.errors.push('page error: ' + e.message));
  page.on('requestfailed', (r) => game.errors.push('request failed: ' + r.url()));
  page.on('response', (r) => { if (r.status() >= 400) game.errors.push(r.status() + ' ' + r.url()); });
  await page.goto(base + query);
  return game;
}

async function until(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const got = await check();
    if (got) return got;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 50));
  }
}

const traced = (game, pred, what, seconds) => until(what, () => game.trace.find(pred), seconds);
const sceneLoaded = (game, name) => traced(game, (e) => e.event === 'scene' && e.name === name, 'scene ' + name);
const shot = async (page) => decodePng(await page.screenshot());
const near = (got, want, tolerance = 40) => got.every((c, i) => Math.abs(c - want[i]) <= tolerance);

// The saves reach IndexedDB after a flush: wait until no copy is running or asked for.
const savesWritten = (page) => until('the saves to reach IndexedDB', () => page.evaluate(() => Module.klSyncIdle()));
const storedInt = (page, key) => page.evaluate((k) => Module.ccall('kl_stored_int', 'number', ['string'], [k]), key);

// Where a touch button of a fight scene sits, in CSS pixels: anchor on the screen, then the
// offset and size in units of a 1280 x 800 screen scaled by the screen's height.
function buttonCentre(sceneFile, name, width, height) {
  const scene = JSON.parse(fs.readFileSync(path.join(repo, sceneFile), 'utf8'));
  let found = null;
  (function walk(o) {
    if (found || !o || typeof o !== 'object') return;
    if (o.name === name && Array.isArray(o.components)) {
      const c = o.components.find((k) => k.type === 'TouchButton');
      if (c) { found = c.fields; return; }
    }
    Object.values(o).forEach(walk);
  })(scene);
  assert.ok(found, `${sceneFile} has no touch button ${name}`);
  const unit = height / 800;
  return {x: found.anchor[0] * width + found.offset[0] * unit, y: found.anchor[1] * height + found.offset[1] * unit};
}

const CONSENT_GREEN = [53, 179, 97], CONSENT_PANEL = [30, 37, 56];
// The dialog's buttons' middles, as fractions of the screen.
const AGREE = {x: 0.64, y: 0.74}, PRIVACY = {x: 0.36, y: 0.74};

function assertConsentShown(png, shown) {
  const spots = [colourAt(png, 0.55, 0.78), colourAt(png, 0.73, 0.78), colourAt(png, 0.5, 0.55)];
  const looks = near(spots[0], CONSENT_GREEN) && near(spots[1], CONSENT_GREEN) && near(spots[2], CONSENT_PANEL, 25);
  assert.equal(looks, shown, `the consent dialog is ${shown ? 'not ' : ''}on screen: ${JSON.stringify(spots)}`);
}

test('the page loads, draws the splash and the consent dialog, and logs no error', async () => {
  const context = await browser.newContext(PHONE);
  const started = Date.now();
  const game = await openGame(context, '?trace');
  await sceneLoaded(game, 'Startup');
  await game.page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined);
  const splash = await shot(game.page);
  // A WebGL canvas that drew nothing reads back as one flat colour.
  assert.ok(coarseColours(splash) > 20, 'the splash drew nothing');
  await sceneLoaded(game, 'Main');
  await game.page.waitForTimeout(500);
  const menu = await shot(game.page);
  assertConsentShown(menu, true);
  console.log(`first frame ${game.page ? await game.page.evaluate(() => Math.round(window.kicklineFirstFrameMs)) : '?'} ms after navigation (${Date.now() - started} ms with the browser's start)`);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('Privacy Policy opens a tab; a tap on I Agree stores consent, is no mouse click, and a reload does not ask again', async () => {
  const context = await browser.newContext(PHONE);
  const game = await openGame(context, '?trace');
  await sceneLoaded(game, 'Main');
  await game.page.waitForTimeout(300);
  await game.page.evaluate(() => {
    window.mouseEvents = 0;
    for (const t of ['mousedown', 'mouseup', 'click']) window.addEventListener(t, () => ++window.mouseEvents, true);
  });
  // Privacy Policy opens its page in a new tab: the tap's user activation reaches the game's frame.
  // (A popup blocker stops a tab opened outside a tap.)
  const opened = context.waitForEvent('page');
  const asked = context.waitForEvent('request', (r) => /^https?:\/\/[^/]+\/PrivacyPolicy\.html$/.test(r.url()));
  await game.page.touchscreen.tap(PRIVACY.x * PHONE.viewport.width, PRIVACY.y * PHONE.viewport.height);
  const tab = await opened;
  await asked;
  await tab.close();
  await traced(game, (e) => e.event === 'url', 'the privacy page opened');

  await game.page.touchscreen.tap(AGREE.x * PHONE.viewport.width, AGREE.y * PHONE.viewport.height);
  await traced(game, (e) => e.event === 'prefs' && e.key === 'PolicyCheckDB' && e.value === 1, 'consent stored');
  await traced(game, (e) => e.event === 'flush', 'the store flushed');
  await savesWritten(game.page);
  await game.page.waitForTimeout(200);
  assert.equal(await game.page.evaluate(() => window.mouseEvents), 0, 'the tap also came as mouse events');
  assert.equal(game.trace.filter((e) => e.event === 'gui-click').length, 2, 'two taps, two clicks');

  await game.page.reload();
  game.trace.length = 0;
  await sceneLoaded(game, 'Main');
  await game.page.waitForTimeout(500);
  assert.equal(await storedInt(game.page, 'PolicyCheckDB'), 1);
  assertConsentShown(await shot(game.page), false);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('two fingers press two fight buttons at once', async () => {
  const context = await browser.newContext(PHONE);
  const game = await openGame(context, '?trace&scene=Levela0');
  await sceneLoaded(game, 'Levela0');
  await game.page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined);
  const {width, height} = PHONE.viewport;
  const down = buttonCentre('assets/scenes/Levela0.json', 'Down', width, height);
  const punch = buttonCentre('assets/scenes/Levela0.json', 'punch', width, height);
  const cdp = await context.newCDPSession(game.page);
  const fingers = [{x: down.x, y: down.y, id: 1}, {x: punch.x, y: punch.y, id: 2}];
  // The fight may still be counting in: press again until the down punch comes.
  await until('a down punch from two fingers', async () => {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: fingers});
    await game.page.waitForTimeout(120);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
    await game.page.waitForTimeout(250);
    return game.trace.find((e) => e.event === 'move' && e.code === DOWN_PUNCH);
  }, 60);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('a match plays to its end, and the coins it pays are there after a reload', async () => {
  const context = await browser.newContext(PHONE);
  // Eight frames of 1/60 s per browser frame, drawn once; the autoplay bot fights.
  const game = await openGame(context, '?trace&scene=Levela0&steps=8&autoplay');
  const paid = await traced(game, (e) => e.event === 'prefs' && e.key === 'CashDB', 'the won match paying coins', 120);
  await traced(game, (e) => e.event === 'flush' && e.frame >= paid.frame, 'the store flushed', 30);
  await savesWritten(game.page);
  await game.page.goto(base + '?scene=Main');
  await game.page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined);
  assert.equal(await storedInt(game.page, 'CashDB'), paid.value);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('after one visit the page starts with the server stopped', async () => {
  const context = await browser.newContext(PHONE);
  const game = await openGame(context, '');
  // the first visit's own fetches end before the server goes
  await game.page.waitForFunction(() => window.kicklineAllPacksMs !== undefined, null, {timeout: 0});
  await game.page.evaluate(() => navigator.serviceWorker.ready);
  await until('the service worker to control the page', () => game.page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && r.active.state === 'activated';
  }));
  await server.stop();
  try {
    game.errors.length = 0;
    await game.page.reload();
    await game.page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined, null, {timeout: 30000});
    assert.ok(coarseColours(await shot(game.page)) > 20, 'the offline page drew nothing');
    assert.deepEqual(game.errors, []);
  } finally {
    await server.start(server.port);
    await context.close();
  }
});

// What one visit fetches (the page, the wasm, every pack): gzip -9 of each file, once.
async function measureDownload() {
  server.served.length = 0;
  const context = await browser.newContext({...PHONE, serviceWorkers: 'block'});
  const game = await openGame(context, '');
  await game.page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined);
  const index = JSON.parse(fs.readFileSync(path.join(web, 'packs.json'), 'utf8'));
  const later = new Set(index.later.map((n) => '/' + index.packs[n].file));
  await until('the later packs', () => [...later].every((f) => server.served.some((s) => s.path === f)), 60);
  const files = new Map(server.served.map((s) => [s.path, s.gzip]));
  const whole = [...files.values()].reduce((a, b) => a + b, 0);
  const firstMenu = [...files].filter(([p]) => !later.has(p)).reduce((a, [, b]) => a + b, 0);
  console.log(`download: whole ${(whole / 1e6).toFixed(2)} MB, first menu ${(firstMenu / 1e6).toFixed(2)} MB (gzip -9 of each file)`);
  assert.deepEqual(game.errors, []);
  await context.close();
  return {whole, firstMenu};
}
let download = null;

test('what the first menu frame needs stays inside its budget', async () => {
  download = await measureDownload();
  assert.ok(download.firstMenu <= FIRST_MENU_BUDGET, `the first menu needs ${download.firstMenu} bytes`);
});

test('the whole download stays inside its budget', async () => {
  download = download || await measureDownload();
  assert.ok(download.whole <= WHOLE_BUDGET, `the whole download is ${download.whole} bytes`);
});
