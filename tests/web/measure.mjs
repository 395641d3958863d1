// Figures of the browser build in headless Chromium (software WebGL), medians of five runs:
// navigation to the first drawn frame of the menu, the wasm engine step of a fight frame (the native
// one: `kickline --scene Levela0 --autoplay --size 844x390 --screenshot F --screenshot-at 6 --verbose`),
// the draw call's CPU time, the frame interval, and the page's main-thread time per fight frame
// (scripts and all: what the desktop's main thread is to the native game). Run by `make web-bench`
// after `make web`.
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {StaticServer} from './static_server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const {chromium} = await import(path.join(repo, '.tools', 'node_modules', 'playwright-core', 'index.mjs'));
// Another build: KICKLINE_WEB=DIR. Cross-origin isolated, so the step times read in microseconds.
const server = new StaticServer(process.env.KICKLINE_WEB || path.join(repo, 'build', 'web'), {isolated: true});
const base = await server.start();
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const phone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
const median = (v) => [...v].sort((a, b) => a - b)[v.length >> 1];
const runs = Number(process.env.RUNS || 5);
const figures = {menu_first_frame_ms: [], fight_step_ms: [], fight_draw_cpu_ms: [], fight_frame_interval_ms: [],
  fight_main_thread_ms: []};
const metric = async (cdp, name) => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === name).value;

try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({...phone, serviceWorkers: 'block'});
    const page = await context.newPage();
    await page.goto(base + '?scene=Main');
    await page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined, null, {timeout: 60000});
    figures.menu_first_frame_ms.push(await page.evaluate(() => window.kicklineFirstFrameMs));

    // Frames of exactly 1/60 s, one a browser frame: the frames a native run steps with
    // `--screenshot-at 6` (the first 361), so the two medians are of the same fight frames.
    await page.goto(base + '?scene=Levela0&autoplay&steps=1');
    await page.waitForFunction(() => window.kicklineFirstFrameMs !== undefined, null, {timeout: 60000});
    await page.evaluate(() => new Promise((resolve) => {  // past the first frames' uploads
      let left = 60;
      const tick = () => (--left > 0 ? requestAnimationFrame(tick) : resolve());
      requestAnimationFrame(tick);
    }));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const busyBefore = await metric(cdp, 'TaskDuration');
    const interval = await page.evaluate(() => new Promise((resolve) => {
      const gaps = [];
      let last = performance.now();
      const tick = (now) => {
        gaps.push(now - last);
        last = now;
        if (gaps.length < 300) requestAnimationFrame(tick);
        else resolve(gaps.sort((a, b) => a - b)[gaps.length >> 1]);
      };
      requestAnimationFrame(tick);
    }));
    figures.fight_main_thread_ms.push((1000 * (await metric(cdp, 'TaskDuration') - busyBefore)) / 300);
    figures.fight_frame_interval_ms.push(interval);
    figures.fight_step_ms.push(await page.evaluate(() => Module._kl_frame_ms(0)));
    figures.fight_draw_cpu_ms.push(await page.evaluate(() => Module._kl_frame_ms(1)));
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
for (const [name, values] of Object.entries(figures)) {
  console.log(`${name.padEnd(26)} median ${median(values).toFixed(3)}  (${values.map((v) => v.toFixed(3)).join(', ')})`);
}
