// Pictures of the browser build at a phone's size (844 x 390 at pixel ratio 3) for docs/art/screens/:
// the splash, the store (the garage) and a fight. Run by `make web-screens` after `make web`.
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {StaticServer} from './static_server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const out = path.join(repo, 'docs', 'art', 'screens');
const {chromium} = await import(path.join(repo, '.tools', 'node_modules', 'playwright-core', 'index.mjs'));
const server = new StaticServer(path.join(repo, 'build', 'web'));
const base = await server.start();
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const phone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const wait = (ms) => new Promise((r) => setTimeout(r, ms));

async function open(context, query) {
  const page = await context.newPage();
  const scenes = [];
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('{"') && t.includes('"event":"scene"')) scenes.push(JSON.parse(t).name);
    else if (m.type() === 'error') console.error('page: ' + t);
  });
  await page.goto(base + query);
  page.scenes = scenes;
  return page;
}
async function until(check) {
  for (let i = 0; i < 600 && !(await check()); ++i) await wait(50);
}

fs.mkdirSync(out, {recursive: true});
try {
  const context = await browser.newContext(phone);
  let page = await open(context, '?trace');
  await until(() => page.evaluate(() => window.kicklineFirstFrameMs !== undefined));
  await wait(150);
  await page.screenshot({path: path.join(out, 'web_splash_2532x1170.png')});
  await until(() => page.scenes.includes('Main'));
  await wait(800);
  await page.touchscreen.tap(0.64 * 844, 0.74 * 390);  // I Agree
  await wait(800);
  await page.touchscreen.tap(0.12 * 844, 0.63 * 390);  // Play: the garage, the hero store
  await wait(2500);
  await page.screenshot({path: path.join(out, 'web_store_2532x1170.png')});
  page = await open(context, '?trace&scene=Levela0');
  await until(() => page.scenes.includes('Levela0'));
  await wait(5000);
  await page.screenshot({path: path.join(out, 'web_fight_2532x1170.png')});
  await context.close();
} finally {
  await browser.close();
  await server.stop();
}
console.log('screens: ' + ['splash', 'store', 'fight'].map((n) => `docs/art/screens/web_${n}_2532x1170.png`).join(', '));
