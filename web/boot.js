// The page's side of the game: fetches the wasm and the first packs with a progress bar, starts
// the game, fetches the other packs after the first frame, and does what only a page can do
// (fullscreen and the landscape lock inside the first tap, the back gesture, leaving the page).
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const loading = $('loading'), fill = $('fill'), status = $('status');
  const words = location.search.substring(1).split('&').filter((w) => w).map(decodeURIComponent);
  const ready = new Set();
  let index = null;

  // Fetches a file, reporting bytes as they arrive.
  async function fetchBytes(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    if (!response.body) {
      const all = new Uint8Array(await response.arrayBuffer());
      onBytes(all.length);
      return all;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const all = new Uint8Array(length);
    let at = 0;
    for (const c of chunks) { all.set(c, at); at += c.length; }
    return all;
  }

  function fault(text) {
    loading.classList.remove('hidden');
    $('bar').classList.add('hidden');
    status.textContent = text;
    console.error('kickline: ' + text);
  }

  // The engine's log lines come on stderr: warnings stay warnings, errors are errors.
  function logLine(text) {
    if (text.startsWith('error:')) console.error(text);
    else console.warn(text);
  }

  window.Module = {
    canvas: $('canvas'),
    arguments: words,
    print: (text) => console.log(text),
    printErr: logLine,
    klSceneReady: (file) => {
      const scene = index && index.scenes.find((s) => s.file === file);
      return !scene || scene.packs.every((p) => ready.has(p));
    },
    // A file of a pack still to come (the game loads a sound of one as a clip awaiting its file).
    klFileComing: (file) => !!index && index.later.some((n) => !ready.has(n) && index.packs[n].entries.some((e) => e[0] === file)),
    // [width, height] of a picture of a pack still to come: the game lays it out before it arrives.
    klPictureSize: (file) => (index && index.pictures[file]) || null,
    klFirstFrame: () => {
      window.kicklineFirstFrameMs = performance.now();
      loading.classList.add('hidden');
      fetchLater();
    },
    klPlayAgain: () => { $('again').classList.remove('hidden'); },
    klFault: fault,
    onAbort: (what) => fault('The game stopped: ' + what),
  };

  async function fetchLater() {
    for (const name of index.later) {
      const pack = index.packs[name];
      try {
        const bytes = await fetchBytes(pack.file, () => {});
        Module.klInstallPack(pack, bytes);
        ready.add(name);
      } catch (e) {
        console.error('kickline: cannot fetch ' + pack.file + ': ' + e.message);
      }
    }
    window.kicklineAllPacksMs = performance.now();  // every scene can load now (for the tests)
  }

  async function boot() {
    const indexResponse = await fetch('packs.json');
    if (!indexResponse.ok) throw new Error('packs.json: ' + indexResponse.status);
    index = await indexResponse.json();
    // A start in another scene (?scene=NAME or a build index) needs that scene's packs at once.
    const asked = words.find((w) => w.startsWith('scene='));
    const start = asked && index.scenes.find((s, i) => s.name === asked.substring(6) || String(i) === asked.substring(6));
    const first = [...new Set([...index.boot, ...(start ? start.packs : [])])];
    index.later = index.later.filter((n) => !first.includes(n));
    const boot = first.map((n) => index.packs[n]);
    const total = index.wasm.size + boot.reduce((s, p) => s + p.size, 0);
    let got = 0;
    const progress = (n) => {
      got += n;
      fill.style.width = Math.min(100, (100 * got) / total).toFixed(1) + '%';
    };
    const [wasm, ...packs] = await Promise.all([
      fetchBytes(index.wasm.file, progress),
      ...boot.map((p) => fetchBytes(p.file, progress)),
    ]);
    first.forEach((n) => ready.add(n));
    status.textContent = 'Starting';
    Module.wasmBinary = wasm;
    Module.klBootPacks = boot.map((p, i) => ({index: p, bytes: packs[i]}));
    const script = document.createElement('script');
    script.src = 'kickline.js';
    script.onerror = () => fault('kickline.js cannot be loaded');
    document.body.appendChild(script);
  }

  // Inside the first tap's user activation: fullscreen, the landscape lock, sound, lasting storage.
  let tapped = false;
  function firstTap() {
    if (tapped) return;
    tapped = true;
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});  // desktop browsers and iOS refuse one or the other: the game plays on
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  function everyTap() {
    if (Module.klResumeAudio) Module.klResumeAudio();
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) {
    window.addEventListener(type, () => { firstTap(); everyTap(); }, {capture: true, passive: true});
  }

  // The phone's back gesture steps back in the page's history: the game takes it as its back key.
  history.pushState({kickline: true}, '');
  window.addEventListener('popstate', () => {
    if (Module._kl_page_back) Module._kl_page_back();
    history.pushState({kickline: true}, '');
  });

  // Leaving the page: the store must reach the browser's storage now.
  window.addEventListener('pagehide', () => { if (Module._kl_page_leaving) Module._kl_page_leaving(); });

  $('again-button').addEventListener('click', () => location.reload());

  // Service workers run only on secure origins (https, or localhost): on a plain http network
  // address the game plays but is not installable or offline.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('kickline: no offline copy: ' + e.message));
  }

  boot().catch((e) => fault('The game cannot load: ' + e.message));
})();
