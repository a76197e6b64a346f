// The browser platform's JavaScript half: input, the writable folder in the
// browser's storage, sound, text, HTTP, and word to the page. Linked into
// the module with --js-library; the C++ half is in this folder.
mergeInto(LibraryManager.library, {

  // Pointer events (mouse, pen, every finger) as touches in drawing-buffer
  // pixels; Escape and the browser's back navigation as the back key; page
  // visibility as background and foreground.
  web_input_install: function(selector) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var down = {};
    var guarded = false;
    function point(e) {
      var r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
    }
    function send(phase, e) {
      var p = point(e);
      _web_touch(phase, e.pointerId, p[0], p[1]);
    }
    // The browser's back button skips history entries made without a user
    // gesture, so the entry that catches it is made on the first gesture.
    function guard() {
      if (guarded) return;
      guarded = true;
      history.pushState({corvella: true}, '');
    }
    canvas.style.touchAction = 'none';
    canvas.addEventListener('pointerdown', function(e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      guard();
      down[e.pointerId] = true;
      try { canvas.setPointerCapture(e.pointerId); } catch (ignored) {}
      send(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      if (down[e.pointerId]) send(1, e);
    });
    function finish(phase) {
      return function(e) {
        if (!down[e.pointerId]) return;
        delete down[e.pointerId];
        send(phase, e);
      };
    }
    canvas.addEventListener('pointerup', finish(2));
    canvas.addEventListener('pointercancel', finish(3));
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    window.addEventListener('keydown', function(e) { if (e.key === 'Escape') guard(); });
    window.addEventListener('keyup', function(e) { if (e.key === 'Escape') _web_back(); });
    window.addEventListener('popstate', function() {
      guarded = false;
      _web_back();
    });
    document.addEventListener('visibilitychange', function() { _web_visibility(document.hidden ? 0 : 1); });
  },

  // The writable folder lives in memory like any Emscripten file, and every
  // file there is written through to localStorage when it is closed after
  // writing, renamed or removed. localStorage writes are synchronous, so a
  // settings flush that returned is kept. Temporaries (the engine's
  // "NAME.tmp-..." written whole and renamed over NAME) stay in memory: the
  // rename stores them in NAME's place, so replacing a file never needs room
  // for a second copy. A write the storage refuses (it is full) fails with
  // EIO, which the caller reports; a PNG made is offered to the page all the
  // same, marked as not kept. Where site storage is blocked (reading
  // localStorage throws), the files live in memory only and the page is told once.
  web_store_mount__deps: ['$FS', '$PATH', '$PATH_FS'],
  web_store_mount: function(dirPtr) {
    var root = PATH_FS.resolve(UTF8ToString(dirPtr));
    var prefix = 'corvella-file:';
    var storage = null;
    try {
      storage = window.localStorage;
      storage.getItem(prefix);
    } catch (e) {
      storage = null;
      console.warn('corvella: the browser keeps no site data for this page (' + e.name + '); ' +
                   'settings and pictures last until it closes');
      if (Module['page'] && Module['page']['storageBlocked']) Module['page']['storageBlocked'](e.name);
    }
    function inside(path) { return path.indexOf(root + '/') === 0; }
    function temporary(path) { return /\.tmp-[^\/]*$/.test(path); }
    function encode(bytes) {
      var s = '';
      for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    }
    function decode(text) {
      var s = atob(text), bytes = new Uint8Array(s.length);
      for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
      return bytes;
    }
    // Replaces the stored copy of `path`. Where the browser counts the old
    // value against the room the new one needs, the old one goes first, and
    // comes back when the new one does not fit either. Throws EIO when refused.
    function store(path, bytes) {
      if (!storage) return;
      var key = prefix + path, value = encode(bytes);
      try {
        storage.setItem(key, value);
        return;
      } catch (e) {
        var old = storage.getItem(key);
        if (old !== null) {
          storage.removeItem(key);
          try {
            storage.setItem(key, value);
            return;
          } catch (ignored) {
            try { storage.setItem(key, old); } catch (lost) {}
          }
        }
        console.warn('corvella: the browser storage refused ' + path + ': ' + e.name);
        if (/\.png$/i.test(path)) saved(path, bytes, false, false);
        throw new FS.ErrnoError({{{ cDefine('EIO') }}});
      }
    }
    // `restored`: read back from the storage at the start, not made now.
    function saved(path, bytes, kept, restored) {
      if (/\.png$/i.test(path) && Module['page'] && Module['page']['fileSaved'])
        Module['page']['fileSaved'](PATH.basename(path), bytes, kept && !!storage, restored);
    }

    FS.mkdirTree(root);
    var restored = [];
    if (storage) {
      var keys = [];
      for (var i = 0; i < storage.length; ++i) keys.push(storage.key(i));
      keys.forEach(function(key) {
        if (key.indexOf(prefix) !== 0 || !inside(key.slice(prefix.length))) return;
        var path = key.slice(prefix.length);
        if (temporary(path)) {  // kept by an earlier version: never a whole file in its place
          storage.removeItem(key);
          return;
        }
        try {
          var bytes = decode(storage.getItem(key));
          FS.mkdirTree(PATH.dirname(path));
          FS.writeFile(path, bytes);
          restored.push(path);
        } catch (e) {
          console.warn('corvella: dropped the unreadable stored file ' + path);
        }
      });
    }
    restored.forEach(function(path) { saved(path, FS.readFile(path), true, true); });

    var close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function(stream) {
      var path = stream.path && PATH_FS.resolve(stream.path);
      var wrote = (stream.flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}};
      close(stream);
      if (!wrote || !path || !inside(path) || temporary(path)) return;
      var bytes = FS.readFile(path);
      store(path, bytes);
      saved(path, bytes, true, false);
    };
    FS.rename = function(from, to) {
      from = PATH_FS.resolve(from);
      to = PATH_FS.resolve(to);
      var bytes = inside(to) ? FS.readFile(from) : null;
      if (storage && inside(from)) storage.removeItem(prefix + from);
      if (bytes) store(to, bytes);
      rename(from, to);
      if (bytes) saved(to, bytes, true, false);  // files written whole arrive by a rename
    };
    FS.unlink = function(path) {
      path = PATH_FS.resolve(path);
      unlink(path);
      if (storage && inside(path)) storage.removeItem(prefix + path);
    };
  },

  // The assets the page fetches while the game runs (Web.h): whether a
  // named set is in, and a request to fetch it first; the page calls
  // web_assets_arrived(id) once it is.
  web_assets_ready: function(setPtr) {
    var page = Module['page'];
    if (!page || typeof page['assetsReady'] !== 'function') return 1;
    return page['assetsReady'](UTF8ToString(setPtr)) ? 1 : 0;
  },

  web_assets_request: function(setPtr, id) {
    var page = Module['page'];
    if (!page || typeof page['assetsRequest'] !== 'function') return;
    page['assetsRequest'](UTF8ToString(setPtr), function() { _web_assets_arrived(id); });
  },

  web_page: function(event, a, b) {
    var page = Module['page'], name = UTF8ToString(event);
    if (page && typeof page[name] === 'function') page[name](UTF8ToString(a), UTF8ToString(b));
  },

  // Sound through audio elements fed from the files in memory. Volumes are
  // 0..1. Decoding happens in the element; a file it cannot play is
  // reported back once, and counts as ended.
  $WEBAUDIO__deps: ['$stringToNewUTF8', 'free'],
  $WEBAUDIO: {
    music: null,
    musicFailed: false,
    musicVolume: 1,
    effectsVolume: 1,
    effects: [],
    urls: {},
    url: function(path) {
      if (!WEBAUDIO.urls[path]) {
        var bytes = FS.readFile(path);  // throws when the file is missing
        var type = /\.mp3$/i.test(path) ? 'audio/mpeg' : /\.ogg$/i.test(path) ? 'audio/ogg' : 'audio/wav';
        WEBAUDIO.urls[path] = URL.createObjectURL(new Blob([bytes], {type: type}));
      }
      return WEBAUDIO.urls[path];
    },
    start: function(element, what, path) {
      var played = element.play();
      if (played && played.catch) played.catch(function(e) {
        // Refused before the player touched the page: it starts at the next touch.
        if (e.name === 'NotAllowedError') {
          var retry = function() { if (!element.paused || element.dataset.paused) return; element.play().catch(function() {}); };
          window.addEventListener('pointerup', retry, {once: true});
          return;
        }
        console.warn('corvella: cannot play ' + what + ' ' + path + ': ' + e.name);
      });
    },
    playMusic: function(path, loop) {
      _web_audio_stop_music();
      var url;
      try {
        url = WEBAUDIO.url(path);
      } catch (e) {
        // A file the page is still fetching plays once it is in, unless
        // other music was asked for meanwhile.
        var page = Module['page'], wanted = {path: path, paused: false};
        var coming = page && typeof page['assetComing'] === 'function' && page['assetComing'](path, function() {
          if (WEBAUDIO.waiting !== wanted) return;
          WEBAUDIO.playMusic(path, loop);
          if (wanted.paused) _web_audio_pause_music();
        });
        if (!coming) return 1;
        WEBAUDIO.waiting = wanted;
        return 0;
      }
      var music = new Audio(url);
      music.loop = loop;
      music.volume = WEBAUDIO.musicVolume;
      WEBAUDIO.musicFailed = false;
      music.addEventListener('error', function() {
        if (WEBAUDIO.music !== music) return;
        WEBAUDIO.musicFailed = true;
        var name = stringToNewUTF8(PATH.basename(path));
        _web_audio_failed(name);
        _free(name);
      });
      WEBAUDIO.music = music;
      WEBAUDIO.start(music, 'music', path);
      return 0;
    },
  },

  web_audio_open__deps: ['$WEBAUDIO'],
  web_audio_open: function() {
    if (typeof Audio === 'undefined') return 0;
    Module['webAudio'] = WEBAUDIO;  // for a look from the console or a test
    return 1;
  },

  web_audio_close__deps: ['$WEBAUDIO', 'web_audio_stop_music', 'web_audio_stop_effects'],
  web_audio_close: function() {
    _web_audio_stop_music();
    _web_audio_stop_effects();
    WEBAUDIO.effects = [];
    for (var path in WEBAUDIO.urls) URL.revokeObjectURL(WEBAUDIO.urls[path]);
    WEBAUDIO.urls = {};
  },

  // 0 playing (or to play once the page has fetched the file), 1 no such file.
  web_audio_play_music__deps: ['$WEBAUDIO'],
  web_audio_play_music: function(pathPtr, loop) { return WEBAUDIO.playMusic(UTF8ToString(pathPtr), !!loop); },

  web_audio_stop_music__deps: ['$WEBAUDIO'],
  web_audio_stop_music: function() {
    WEBAUDIO.waiting = null;
    var music = WEBAUDIO.music;
    if (!music) return;
    WEBAUDIO.music = null;
    music.pause();
    music.removeAttribute('src');
  },

  web_audio_pause_music__deps: ['$WEBAUDIO'],
  web_audio_pause_music: function() {
    if (WEBAUDIO.waiting) WEBAUDIO.waiting.paused = true;
    var music = WEBAUDIO.music;
    if (!music) return;
    music.dataset.paused = '1';
    music.pause();
  },

  web_audio_resume_music__deps: ['$WEBAUDIO'],
  web_audio_resume_music: function() {
    if (WEBAUDIO.waiting) WEBAUDIO.waiting.paused = false;
    var music = WEBAUDIO.music;
    if (!music || !music.dataset.paused) return;
    delete music.dataset.paused;
    if (!music.ended) WEBAUDIO.start(music, 'music', music.src);
  },

  web_audio_music_ended__deps: ['$WEBAUDIO'],
  web_audio_music_ended: function() {
    var music = WEBAUDIO.music;
    return music && (music.ended || WEBAUDIO.musicFailed) ? 1 : 0;
  },

  web_audio_set_music_volume__deps: ['$WEBAUDIO'],
  web_audio_set_music_volume: function(v) {
    WEBAUDIO.musicVolume = v;
    if (WEBAUDIO.music) WEBAUDIO.music.volume = v;
  },

  // A handle > 0, 0 when all channels are busy, -1 when there is no such file.
  web_audio_play_effect__deps: ['$WEBAUDIO'],
  web_audio_play_effect: function(pathPtr, loop, channels) {
    var path = UTF8ToString(pathPtr), url;
    try { url = WEBAUDIO.url(path); } catch (e) { return -1; }
    var slot = -1;
    for (var i = 0; i < channels; ++i) {
      var e = WEBAUDIO.effects[i];
      if (!e || e.paused || e.ended) { slot = i; break; }
    }
    if (slot < 0) return 0;
    var effect = WEBAUDIO.effects[slot] || (WEBAUDIO.effects[slot] = new Audio());
    delete effect.dataset.paused;
    effect.src = url;
    effect.loop = !!loop;
    effect.volume = WEBAUDIO.effectsVolume;
    WEBAUDIO.start(effect, 'effect', path);
    return slot + 1;
  },

  web_audio_set_effects_volume__deps: ['$WEBAUDIO'],
  web_audio_set_effects_volume: function(v) {
    WEBAUDIO.effectsVolume = v;
    WEBAUDIO.effects.forEach(function(e) { e.volume = v; });
  },

  web_audio_pause_effects__deps: ['$WEBAUDIO'],
  web_audio_pause_effects: function() {
    WEBAUDIO.effects.forEach(function(e) {
      if (e.paused || e.ended) return;
      e.dataset.paused = '1';
      e.pause();
    });
  },

  web_audio_resume_effects__deps: ['$WEBAUDIO'],
  web_audio_resume_effects: function() {
    WEBAUDIO.effects.forEach(function(e) {
      if (!e.dataset.paused) return;
      delete e.dataset.paused;
      WEBAUDIO.start(e, 'effect', e.src);
    });
  },

  web_audio_stop_effects__deps: ['$WEBAUDIO'],
  web_audio_stop_effects: function() {
    WEBAUDIO.effects.forEach(function(e) {
      delete e.dataset.paused;
      e.pause();
      e.removeAttribute('src');
    });
  },

  // One line of text drawn by the browser's own fonts, as straight-alpha
  // RGBA in memory the caller frees; 0 without a 2D canvas.
  web_text__deps: ['malloc'],
  web_text: function(textPtr, pixelHeight, r, g, b, widthOut, heightOut) {
    var canvas = document.createElement('canvas'), ctx = canvas.getContext('2d');
    if (!ctx) return 0;
    var font = 'bold ' + pixelHeight + 'px sans-serif', text = UTF8ToString(textPtr) || ' ';
    ctx.font = font;
    var w = Math.max(1, Math.ceil(ctx.measureText(text).width)), h = Math.ceil(pixelHeight * 1.25);
    canvas.width = w;
    canvas.height = h;
    ctx.font = font;
    ctx.textBaseline = 'middle';
    ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
    ctx.fillText(text, 0, h / 2);
    var pixels = ctx.getImageData(0, 0, w, h).data, out = _malloc(pixels.length);
    HEAPU8.set(pixels, out);
    HEAP32[widthOut >> 2] = w;
    HEAP32[heightOut >> 2] = h;
    return out;
  },

  // HTTP through fetch. The answer comes back through web_http_done, which
  // queues it for the engine's next poll.
  $WEBHTTP: {controllers: {}},
  web_http_send__deps: ['$WEBHTTP', '$stringToNewUTF8', 'malloc', 'free'],
  web_http_send: function(id, methodPtr, urlPtr, headersPtr, bodyPtr, bodyLength, timeoutMs) {
    var controller = new AbortController(), timedOut = false;
    WEBHTTP.controllers[id] = controller;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    var headers = {};
    UTF8ToString(headersPtr).split('\n').forEach(function(line) {
      var colon = line.indexOf(':');
      if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    });
    var init = {method: UTF8ToString(methodPtr), headers: headers, signal: controller.signal};
    if (init.method === 'POST') init.body = HEAPU8.slice(bodyPtr, bodyPtr + bodyLength);
    function done(ok, status, error, bytes) {
      clearTimeout(timer);
      if (!WEBHTTP.controllers[id]) return;  // abandoned
      delete WEBHTTP.controllers[id];
      var err = stringToNewUTF8(error), data = _malloc(bytes.length || 1);
      HEAPU8.set(bytes, data);
      _web_http_done(id, ok, status, err, data, bytes.length);
      _free(err);
      _free(data);
    }
    fetch(UTF8ToString(urlPtr), init).then(function(response) {
      return response.arrayBuffer().then(function(body) {
        done(1, response.status, '', new Uint8Array(body));
      });
    }).catch(function(e) {
      done(0, 0, timedOut ? 'timed out after ' + timeoutMs + ' ms' : (e && e.message) || String(e), new Uint8Array(0));
    });
  },

  web_http_abandon_all__deps: ['$WEBHTTP'],
  web_http_abandon_all: function() {
    var controllers = WEBHTTP.controllers;
    WEBHTTP.controllers = {};
    for (var id in controllers) controllers[id].abort();
  },
});
