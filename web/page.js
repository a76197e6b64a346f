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
    mainScreenTrue() { $('popup').hidden = false; },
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
    // A message box that does not wait for the player.
    messageBox(title, message) {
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
      box.addEventListener('click', dismiss);
      setTimeout(dismiss, 4000);
      $('messages').appendChild(box);
    },
    sceneChanged(name) {
      log('scene ' + name);
      // A new scene shows at full height until the host sends its scale again.
      if (banner.shown) sendBannerScale();
      else if (banner.place !== 'off' && !banner.closed) showBanner();
    },
    fileSaved(name, bytes) { offerDownload(name, bytes); },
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

  let videoReady = false;
  function showInterstitial() {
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

  // The saved picture, offered as a download; it is also kept in the
  // browser's storage with the game's other files.
  const downloads = {};
  function offerDownload(name, bytes) {
    if (downloads[name]) URL.revokeObjectURL(downloads[name]);
    downloads[name] = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const link = $('download');
    link.href = downloads[name];
    link.download = name;
    link.textContent = 'Download ' + name;
    link.hidden = false;
  }

  // --- Loading -------------------------------------------------------------

  function progress(done, total) {
    const percent = total ? Math.floor(100 * done / total) : 0;
    $('progress').style.width = percent + '%';
    $('loading').setAttribute('aria-valuenow', String(percent));
  }

  // Every asset goes into the module's files before the game starts.
  async function loadAssets(module) {
    const list = await (await fetch('assets.json')).json();
    const total = list.reduce((sum, f) => sum + f.size, 0);
    let done = 0;
    module.FS.mkdirTree('/assets');
    const queue = list.slice();
    async function worker() {
      for (let f; (f = queue.shift());) {
        const response = await fetch('assets/' + encodeURIComponent(f.name));
        if (!response.ok) throw new Error('cannot load ' + f.name + ': HTTP ' + response.status);
        module.FS.writeFile('/assets/' + f.name, new Uint8Array(await response.arrayBuffer()));
        done += f.size;
        progress(done, total);
      }
    }
    await Promise.all([worker(), worker(), worker(), worker()]);
    times.assetsLoaded = performance.now();
  }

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
      module.addRunDependency('assets');
      loadAssets(module).then(() => module.removeRunDependency('assets'), (e) => {
        $('loading-text').textContent = 'The game could not load: ' + e.message;
        console.error('page: ' + e.message);
      });
    }],
  });

  // For a look from the console, and for the browser tests.
  window.corvella = {
    times,
    get module() { return game; },
    dump() { return JSON.parse(game.ccall('corvella_state_dump', 'string', [], [])); },
  };
})();
