// The page hosts the game the way the app's Java side does on a phone: it
// loads the assets, starts the module, shows what the game asks for (the
// promotion button, the home-screen pop-up, the full-screen advertisement,
// message boxes) and calls back (the banner's scale, the video callbacks,
// stored settings). Every stand-in here is plain and shows no real
// advertising.
//
// Page settings, in the address: ?banner=bottom|top|off (where the banner
// sits; bottom by default) and ?analytics=URL|none (where screen views go).
'use strict';

(function() {
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const times = {start: performance.now()};
  let game = null;  // the module, once it runs

  const BANNER_PERCENT = 8;
  const banner = {
    place: ['top', 'bottom', 'off'].includes(params.get('banner')) ? params.get('banner') : 'bottom',
    shown: false,
  };

  function log(text) { console.log('page: ' + text); }

  // --- What the game asks of the host --------------------------------------

  const bridge = {
    showMore() { $('more').hidden = false; },
    hideMore() { $('more').hidden = true; },
    mainScreenTrue() {
      // A player who has been here before is welcomed back.
      if (storage.get('visited')) $('popup-heading').textContent = 'Welcome back!';
      storage.set('visited', '1');
      $('popup').hidden = false;
    },
    mainScreenFalse() { $('popup').hidden = true; },
    showInterstitialAd() { showInterstitial(); },
    getInstance() {},  // the activity itself; nothing to show
  };

  const page = {
    bridge(method, classPath) {
      console.log('bridge: ' + classPath + '.' + method);
      if (bridge[method]) bridge[method]();
      else log('no stand-in for ' + method);
    },
    // A message box that does not wait for the player, and lets touches
    // through to the game under it.
    messageBox(title, message, showMs = 4000) {
      messages.push({title, message});
      const box = document.createElement('div');
      box.className = 'message card';
      box.setAttribute('role', 'status');
      const heading = document.createElement('p');
      heading.className = 'heading';
      heading.textContent = title;
      box.appendChild(heading);
      if (message && message !== title) {
        const text = document.createElement('p');
        text.textContent = message;
        box.appendChild(text);
      }
      const dismiss = () => {
        box.classList.add('gone');
        setTimeout(() => box.remove(), 400);
      };
      setTimeout(dismiss, showMs);
      $('messages').appendChild(box);
    },
    sceneChanged(name) {
      log('scene ' + name);
      if (SCENES[name]) {
        for (const next of SCENES[name].next) loader.prefetch(loader.setNames(next));
        if (name === 'TitleScreen' || name === 'SplashActivity') loader.prefetch(['bg sound.mp3']);
        loader.prefetch([...loader.files.keys()]);  // the rest, for playing offline later
      }
      // A new scene shows at full height until the host sends its scale again.
      if (banner.shown) sendBannerScale();
      else if (banner.place !== 'off' && !banner.closed) showBanner();
    },
    fileSaved(name, bytes, kept, restored) {
      offerDownload(name, bytes, kept !== false);
      if (!restored && name === 'Makeover.png') gallery.add(bytes);
    },
    firstFrame() {
      times.firstFrame = performance.now();
      $('loading').classList.add('done');
      $('loading').setAttribute('aria-valuenow', '100');
    },
    noWebGL() {
      $('loading-text').textContent = 'This browser cannot show the game: WebGL is not available.';
      console.error('page: no WebGL');
    },
  };

  // --- The banner and the scale callback -----------------------------------

  // The scene shrinks towards the edge away from the banner, leaving its
  // strip free: with the banner at the bottom the game scales by n / 100,
  // at the top by 0.01 - n / 100.
  function scaleText(percentFree) {
    return String(banner.place === 'bottom' ? percentFree : 1 - percentFree);
  }

  function sendBannerScale() {
    game.ccall('corvella_set_setting', 'number', ['string', 'string'],
               ['Ad_Gravity_Bottom', banner.place === 'bottom' ? 'true' : 'false']);
    const n = scaleText(banner.shown ? 100 - BANNER_PERCENT : 100);
    log('ScaleMyView ' + n);
    game.ccall('corvella_scale_my_view', null, ['string'], [n]);
  }

  function showBanner() {
    const el = $('banner');
    el.classList.add(banner.place);
    el.style.setProperty('--banner-height', BANNER_PERCENT + '%');
    el.hidden = false;
    banner.shown = true;
    sendBannerScale();
  }

  $('banner').querySelector('.close').addEventListener('click', () => {
    $('banner').hidden = true;
    banner.shown = false;
    banner.closed = true;
    sendBannerScale();
  });

  // --- The other stand-ins ---------------------------------------------------

  $('more').addEventListener('click', () => page.messageBox('More games', 'More games would be listed here.'));
  $('popup').querySelector('.close').addEventListener('click', () => { $('popup').hidden = true; });

  // Like a real network, the stand-in does not fill every request: after an
  // advertisement it shows no other for a while (?ads=always shows each).
  const AD_PAUSE_MS = params.get('ads') === 'always' ? 0 : 120000;
  let videoReady = false, lastAd = -Infinity;
  function showInterstitial() {
    if (performance.now() - lastAd < AD_PAUSE_MS) return log('no advertisement to show yet');
    lastAd = performance.now();
    $('interstitial').hidden = false;
    $('video').hidden = true;
    $('watch').disabled = false;
    // The stand-in network has a video on offer whenever the advertisement shows.
    if (!videoReady) {
      videoReady = true;
      game.ccall('corvella_ad_available', null, [], []);
    }
  }
  function closeInterstitial() { $('interstitial').hidden = true; }
  $('interstitial').querySelector('.close').addEventListener('click', closeInterstitial);
  $('watch').addEventListener('click', () => {
    $('watch').disabled = true;
    $('video').hidden = false;
    const started = performance.now(), length = 2000;
    const step = () => {
      const done = Math.min(1, (performance.now() - started) / length);
      $('video-progress').style.width = (done * 100) + '%';
      if (done < 1) return requestAnimationFrame(step);
      videoReady = false;
      game.ccall('corvella_video_shown', null, [], []);
      closeInterstitial();
    };
    requestAnimationFrame(step);
  });

  // The saved picture, offered as a download on the shelf beside the game;
  // it is also kept in the browser's storage with the game's other files.
  // When the storage refused it (full or blocked), the player is told once.
  const downloads = {};
  let toldNotKept = false;
  const saved = [];  // what the game wrote, for the tests: {name, kept}
  const messages = [];  // every message box shown, for the tests: {title, message}
  function offerDownload(name, bytes, kept) {
    saved.push({name, kept});
    if (downloads[name]) URL.revokeObjectURL(downloads[name]);
    downloads[name] = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const link = $('download');
    link.href = downloads[name];
    link.download = name;
    link.textContent = 'Download ' + name;
    link.hidden = false;
    showShelf();
    if (!kept) notKept();
  }
  function notKept() {
    if (storage.blocked || toldNotKept) return;
    toldNotKept = true;
    page.messageBox('Not kept', 'The browser\'s storage is full: your look could not be kept here. Download it to keep it.');
  }

  // Every look saved, kept in the browser's IndexedDB (roomier than the
  // storage the game's files use) and shown as a small gallery on the
  // shelf: view, download, delete. Without a database (blocked, or it
  // refuses) the looks of this visit are kept in memory.
  const gallery = {
    looks: [],  // {id, time, url, blob}, the newest first
    db: null,
    open() {
      return new Promise((resolve) => {
        let request;
        try {
          request = indexedDB.open('corvella-looks', 1);
        } catch (e) {
          return resolve(null);
        }
        request.onupgradeneeded = () => request.result.createObjectStore('looks', {keyPath: 'id', autoIncrement: true});
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
      });
    },
    transaction(mode, work) {
      return new Promise((resolve, reject) => {
        const t = this.db.transaction('looks', mode), store = t.objectStore('looks');
        const result = work(store);
        t.oncomplete = () => resolve(result.result);
        t.onerror = t.onabort = () => reject(t.error || new Error('the database refused'));
      });
    },
    async load() {
      this.db = await this.open();
      if (!this.db) return;
      try {
        const all = await this.transaction('readonly', (store) => store.getAll());
        for (const look of all.sort((a, b) => b.time - a.time)) this.looks.push({...look, url: URL.createObjectURL(look.blob)});
        this.show();
      } catch (e) {
        log('saved looks unreadable: ' + e.message);
      }
    },
    async add(bytes) {
      const look = {time: Date.now(), blob: new Blob([bytes], {type: 'image/png'})};
      if (this.db) {
        try {
          look.id = await this.transaction('readwrite', (store) => store.add(look));
        } catch (e) {
          log('the look could not be kept: ' + (e.name || e.message));
          notKept();
        }
      }
      if (look.id === undefined) look.id = 'memory-' + look.time + '-' + this.looks.length;
      look.url = URL.createObjectURL(look.blob);
      this.looks.unshift(look);
      this.show();
    },
    async remove(look) {
      if (this.db && typeof look.id === 'number') {
        try {
          await this.transaction('readwrite', (store) => store.delete(look.id));
        } catch (e) {
          log('the look could not be deleted: ' + e.message);
          return;
        }
      }
      URL.revokeObjectURL(look.url);
      this.looks = this.looks.filter((l) => l !== look);
      this.show();
    },
    show() {
      const list = $('gallery');
      list.replaceChildren(...this.looks.map((look, i) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'look';
        button.setAttribute('aria-label', 'Saved look ' + (this.looks.length - i));
        const img = document.createElement('img');
        img.src = look.url;
        img.alt = '';
        button.appendChild(img);
        button.addEventListener('click', () => this.view(look));
        return button;
      }));
      if (this.looks.length) showShelf();
    },
    view(look) {
      const when = new Date(look.time);
      $('look-picture').src = look.url;
      $('look-when').textContent = 'Saved ' + when.toLocaleString();
      const link = $('look-download');
      link.href = look.url;
      link.download = 'Makeover-' + when.toISOString().slice(0, 19).replace(/[T:]/g, '-') + '.png';
      $('look-delete').onclick = () => { this.remove(look); $('look').hidden = true; };
      $('look').hidden = false;
    },
  };
  $('look').querySelector('.close').addEventListener('click', () => { $('look').hidden = true; });
  gallery.load();
  function showShelf() {
    $('shelf').hidden = false;
    document.body.classList.add('with-shelf');
  }

  // The page's own notes in the browser's storage (whether the player has
  // been here before). Blocked site storage leaves them in memory.
  const storage = {
    blocked: false,
    get(key) { try { return localStorage.getItem('corvella-page:' + key); } catch (e) { return null; } },
    set(key, value) { try { localStorage.setItem('corvella-page:' + key, value); } catch (e) {} },
  };
  page.storageBlocked = () => {
    storage.blocked = true;
    page.messageBox('Nothing will be kept', 'This browser keeps no data for this page: ' +
                    'your settings and looks last until the page is closed.', 8000);
  };

  // --- Loading ----------------------------------------------------------------

  // What each scene draws and plays: atlas groups (every page of the group,
  // "atlas-GROUP-N.png"; * stands for any part of a name) and files of its
  // own; `next` are the scenes it leads to, fetched in the background while
  // it runs. The game asks for a scene's set by the scene's name before it
  // opens it, and waits while it is not in.
  const SCENES = {
    SplashActivity: {atlas: [], files: ['splash_plumvale_portarit.png', 'play_portrait.png'], next: ['TitleScreen']},
    TitleScreen: {atlas: ['title', 'ambient', 'bar'], files: ['mainbg.jpg'], next: ['Mermaid_GirlSelection']},
    Mermaid_GirlSelection: {atlas: ['select', 'ambient', 'bar'], files: ['mainbg.jpg'], next: ['Mermaid_LevelScreen']},
    Mermaid_LevelScreen: {atlas: ['level1', 'level2', 'ambient', 'bar'], files: ['mainbg.jpg'],
                          next: ['wedding_makeover', 'BathView', 'MakeUp', 'Mermaid_Dressup']},
    wedding_makeover: {atlas: ['spa', 'spa-face', 'spa-h1', 'spa-h2', '*_mask_png', 'activity', 'ambient'],
                       files: ['bg_makeover.jpg'], next: ['Mermaid_LevelScreen']},
    BathView: {atlas: ['bath', 'activity', 'ambient'], files: ['bathview_bg_ipad.jpg'], next: ['Mermaid_LevelScreen']},
    MakeUp: {atlas: ['makeup', 'makeup-face', 'makeup-h1', 'makeup-h2', 'makeup_hair_*', 'activity', 'ambient'],
             files: ['bg_makeup.jpg'], next: ['Mermaid_LevelScreen']},
    Mermaid_Dressup: {atlas: ['dressup', 'dressup-h1', 'dressup-h2', 'makeup', 'activity', 'ambient'],
                      files: ['mainbg.jpg'], next: ['Mermaid_LevelScreen']},
  };
  const START = ['atlas.txt'];  // read before the first scene is built

  // A failed fetch is tried again after these pauses, then given up until asked again.
  const RETRY_MS = [500, 1500, 4000];
  const AWAITED_AT_ONCE = 4;

  const loader = {
    files: new Map(),      // name -> {name, size, state: 'out' | 'coming' | 'in' | 'failed', got, waiters, controller, background}
    background: [],        // names to fetch when nothing is awaited, first first
    awaited: [],           // names some awaited set needs, not yet started
    running: 0,            // awaited fetches under way
    sink: null,            // the module's files, once it exists
    parked: [],            // files that came before the module
    sets: new Map(),       // set name -> names

    init(list) {
      for (const f of list) this.files.set(f.name, {name: f.name, size: f.size, state: 'out', got: 0, waiters: []});
      const all = [...this.files.keys()];
      const pages = (group) => new RegExp('^atlas-' + group.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*') +
                                          '-\\d+\\.png$');
      for (const [scene, what] of Object.entries(SCENES)) {
        const names = new Set(what.files.filter((n) => this.files.has(n)));
        for (const group of what.atlas) {
          const re = pages(group);
          for (const n of all) if (re.test(n)) names.add(n);
        }
        this.sets.set(scene, [...names]);
      }
    },
    ready(names) { return names.every((n) => !this.files.has(n) || this.files.get(n).state === 'in'); },
    setNames(set) { return this.sets.get(set) || []; },

    // Brings `names` in ahead of everything in the background; resolves when
    // all are in, rejects when one cannot be fetched after its retries.
    want(names, onProgress) {
      const files = names.map((n) => this.files.get(n)).filter(Boolean);
      const total = files.reduce((sum, f) => sum + f.size, 0) || 1;
      return new Promise((resolve, reject) => {
        let left = 0;
        const report = () => onProgress && onProgress(files.reduce((sum, f) => sum + (f.state === 'in' ? f.size : f.got), 0), total);
        for (const f of files) {
          if (f.state === 'in') continue;
          ++left;
          f.waiters.push({progress: report, done: (error) => {
            if (error) return reject(error);
            if (--left === 0) resolve();
          }});
          if (f.state === 'coming' && f.background) this.promote(f);
          else if (f.state !== 'coming' && !this.awaited.includes(f.name)) this.awaited.push(f.name);
        }
        report();
        if (!left) resolve();
        this.pump();
      });
    },
    // In the background, after what is queued already (or first of them).
    prefetch(names, first = false) {
      const fresh = names.filter((n) => this.files.has(n) && this.files.get(n).state !== 'in' && !this.background.includes(n));
      if (first) this.background.unshift(...fresh);
      else this.background.push(...fresh);
      this.pump();
    },
    // A background fetch that turns out to be awaited goes on as it is.
    promote(f) {
      f.background = false;
      ++this.running;
      this.backgroundRunning = null;
    },
    pump() {
      // What is awaited stops the background: a fetch under way there is
      // given up and queued again, so that it never shares the line.
      if (this.awaited.length && this.backgroundRunning) {
        const f = this.backgroundRunning;
        this.backgroundRunning = null;
        f.controller.abort();
      }
      while (this.awaited.length && this.running < AWAITED_AT_ONCE) {
        const f = this.files.get(this.awaited.shift());
        if (f.state === 'in' || f.state === 'coming') continue;
        ++this.running;
        this.fetchFile(f, false);
      }
      if (this.running || this.awaited.length || this.backgroundRunning) return;
      while (this.background.length) {
        const f = this.files.get(this.background.shift());
        if (f.state === 'in' || f.state === 'coming') continue;
        this.backgroundRunning = f;
        this.fetchFile(f, true);
        break;
      }
    },
    async fetchFile(f, background) {
      f.state = 'coming';
      f.background = background;
      let error = null;
      for (let attempt = 0; ; ++attempt) {
        f.controller = new AbortController();
        f.got = 0;
        try {
          const response = await fetch('assets/' + encodeURIComponent(f.name),
                                       {signal: f.controller.signal, priority: f.background ? 'low' : 'high'});
          if (!response.ok) throw new Error('HTTP ' + response.status);
          const reader = response.body.getReader(), parts = [];
          for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            parts.push(value);
            f.got += value.length;
            f.waiters.forEach((w) => w.progress());
          }
          const bytes = new Uint8Array(f.got);
          let at = 0;
          for (const part of parts) { bytes.set(part, at); at += part.length; }
          this.arrive(f, bytes);
          error = null;
          break;
        } catch (e) {
          if (e.name === 'AbortError' && f.background && this.backgroundRunning !== f) {
            // Given up for what is awaited; queued again at the front.
            f.state = 'out';
            f.got = 0;
            this.background.unshift(f.name);
            this.pump();
            return;
          }
          error = e;
          if (attempt >= RETRY_MS.length) break;
          log(`fetching ${f.name} failed (${e.message}); trying again in ${RETRY_MS[attempt]} ms`);
          await new Promise((r) => setTimeout(r, RETRY_MS[attempt]));
        }
      }
      if (f.background) {
        if (this.backgroundRunning === f) this.backgroundRunning = null;
      } else {
        --this.running;
      }
      if (error) {
        f.state = 'failed';
        f.got = 0;
        log(`cannot fetch ${f.name}: ${error.message}`);
        const waiters = f.waiters;
        f.waiters = [];
        waiters.forEach((w) => w.done(new Error('cannot fetch ' + f.name + ' (' + error.message + ')')));
      }
      this.pump();
    },
    arrive(f, bytes) {
      if (this.sink) this.sink('/assets/' + f.name, bytes);
      else this.parked.push(['/assets/' + f.name, bytes]);
      f.state = 'in';
      f.got = f.size;
      const waiters = f.waiters;
      f.waiters = [];
      waiters.forEach((w) => w.done(null));
      (this.onArrive.get(f.name) || []).forEach((fn) => fn());
      this.onArrive.delete(f.name);
      if (![...this.files.values()].some((x) => x.state !== 'in')) {
        times.allAssets = performance.now();
        offline();
      }
    },
    onArrive: new Map(),
    attach(module) {
      module.FS.mkdirTree('/assets');
      this.sink = (path, bytes) => module.FS.writeFile(path, bytes);
      this.parked.forEach(([path, bytes]) => this.sink(path, bytes));
      this.parked = [];
    },
  };

  function progress(done, total) {
    const percent = total ? Math.floor(100 * done / total) : 0;
    $('progress').style.width = percent + '%';
    $('loading').setAttribute('aria-valuenow', String(percent));
  }

  // A scene on its way: a slim bar on the game's top edge that lets touches
  // through, and on a failure the reason with a way to try again.
  const coming = {
    serial: 0,
    show(set, done, total) {
      const el = $('coming');
      el.hidden = false;
      el.classList.remove('failed');
      $('coming-text').textContent = 'Opening… ' + Math.floor(100 * done / total) + '%';
      $('coming-progress').style.width = (100 * done / total) + '%';
    },
    fail(message, retry) {
      const el = $('coming');
      el.hidden = false;
      el.classList.add('failed');
      $('coming-text').textContent = message;
      $('coming-retry').onclick = () => retry();
    },
    hide() { $('coming').hidden = true; },
  };

  page.assetsReady = (set) => loader.ready(loader.setNames(set));
  page.assetsRequest = (set, arrived) => {
    const serial = ++coming.serial;
    const names = loader.setNames(set);
    const attempt = () => {
      coming.show(set, 0, 1);
      loader.want(names, (done, total) => { if (serial === coming.serial) coming.show(set, done, total); }).then(() => {
        if (serial === coming.serial) coming.hide();
        arrived();
      }, (e) => {
        if (serial === coming.serial) coming.fail('The game could not load: ' + e.message, attempt);
      });
    };
    log('waiting for the files of ' + set);
    attempt();
  };
  // A file the game wants to use but the page has not fetched yet (the
  // music): true when it is on its way; `then` runs once it is in.
  page.assetComing = (path, then) => {
    const name = path.replace(/^\/assets\//, ''), f = loader.files.get(name);
    if (!f || f.state === 'in') return false;
    if (!loader.onArrive.has(name)) loader.onArrive.set(name, []);
    loader.onArrive.get(name).push(then);
    loader.prefetch([name], true);
    return true;
  };

  // The start: the list, then the first scene's files while the module
  // arrives; the scenes after it come in the background.
  const listed = fetch('assets.json').then((r) => {
    if (!r.ok) throw new Error('assets.json: HTTP ' + r.status);
    return r.json();
  });
  async function loadStart() {
    loader.init(await listed);
    const names = START.concat(loader.setNames('SplashActivity'));
    await loader.want(names, progress);
    times.assetsLoaded = performance.now();
  }

  // Offline play: the service worker keeps the whole build once it has
  // been here whole. It is registered when every asset is in, so that on a
  // first visit it never competes with what the game waits for; its copies
  // then come from the browser's own cache. A page it already serves
  // checks for a new build at once.
  let registered = false;
  function offline() {
    if (registered || !('serviceWorker' in navigator) || params.get('offline') === 'off') return;
    registered = true;
    navigator.serviceWorker.register('sw.js').then(() => log('offline play ready'),
                                                  (e) => log('no offline play: ' + e.message));
  }
  if ('serviceWorker' in navigator && navigator.serviceWorker.controller) {
    offline();
    // A new build waiting since an earlier visit takes over now, if this is
    // the only page open, and the page starts again with it.
    navigator.serviceWorker.getRegistration().then((reg) => {
      if (!reg || !reg.waiting) return;
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), {once: true});
      reg.waiting.postMessage('take-over');
    });
  }

  // The drawing context made now is set up by the browser while the files
  // download; the module asks for it with the same attributes and gets this one.
  $('canvas').getContext('webgl', {alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: true});
  let starting = loadStart();
  starting.catch(() => {});  // reported once the module is there

  const args = [];
  if (params.get('analytics')) args.push('--analytics-endpoint', params.get('analytics'));

  createCorvella({
    canvas: $('canvas'),
    arguments: args,
    page: page,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    preRun: [(module) => {
      game = module;
      loader.attach(module);
      module.addRunDependency('assets');
      const start = () => starting.then(() => module.removeRunDependency('assets'), (e) => {
        $('loading-text').textContent = 'The game could not load: ' + e.message;
        $('loading-retry').hidden = false;
        console.error('page: ' + e.message);
      });
      $('loading-retry').addEventListener('click', () => {
        $('loading-retry').hidden = true;
        $('loading-text').textContent = 'Loading…';
        starting = loadStart();
        start();
      });
      start();
    }],
  });

  // For a look from the console, and for the browser tests.
  window.corvella = {
    times,
    saved,
    messages,
    gallery,
    get module() { return game; },
    dump() { return JSON.parse(game.ccall('corvella_state_dump', 'string', [], [])); },
  };
})();
