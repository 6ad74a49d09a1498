'use strict';
// The page around the game: a loading bar while the game and its data download, a notice while a
// phone is held upright, touch as the pointer with no scrolling or zooming, and sound that starts
// with the first tap. The game itself (raildrive.js, .wasm and .data beside this page) draws into
// the canvas and reads the touches there.
(function () {
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = document.getElementById('loading-fill');
  const text = document.getElementById('loading-text');

  // The page's state for anyone watching it (the browser test waits on it): loading, running,
  // failed.
  function setState(state) {
    document.body.dataset.state = state;
  }
  setState('loading');

  function showProgress(share, what) {
    fill.style.width = Math.round(Math.max(0, Math.min(1, share)) * 100) + '%';
    text.textContent = what;
  }
  function fail(message) {
    setState('failed');
    loading.classList.remove('done');
    loading.classList.add('failed');
    fill.style.width = '100%';
    text.textContent = message;
  }
  function megabytes(bytes) {
    return (bytes / (1024 * 1024)).toFixed(1) + ' MB';
  }

  // Browsers hold sound back until the player touches the page. Every audio context the game
  // opens is kept here and resumed at the first tap, and at later taps while one is still held.
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
  }
  function unlockAudio() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
  }

  // A phone gets the whole screen at the first tap, held sideways where the browser can lock it
  // (most only while in full screen). A desktop window is left as it is. A browser lets a touch
  // have these only once the finger lifts, so the requests go out on lifting too, until one is
  // granted (a refusal leaves the page filling the window).
  const touchScreen = window.matchMedia('(pointer: coarse)').matches;
  let screenTaken = false;
  let screenAsked = false;
  function takeTheScreen() {
    if (!touchScreen || screenTaken || screenAsked || document.fullscreenElement) return;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || (navigator.userActivation && !navigator.userActivation.isActive)) return;
    screenAsked = true;
    Promise.resolve(request.call(root, { navigationUI: 'hide' }))
      .then(() => {
        screenTaken = true;
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      })
      .catch(() => {})
      .finally(() => {
        screenAsked = false;
      });
  }

  function taps() {
    unlockAudio();
    takeTheScreen();
  }
  for (const type of ['pointerdown', 'pointerup', 'touchend', 'click', 'keydown']) {
    document.addEventListener(type, taps, { capture: true, passive: true });
  }

  // No scrolling, zooming, text selection or long-press menu while playing. Cancelling the
  // canvas's touches also keeps the browser from making up mouse clicks from them, which the game
  // would take for a second pointer.
  function cancel(event) {
    if (event.cancelable) event.preventDefault();
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, cancel, { passive: false });
  }
  document.addEventListener('touchmove', cancel, { passive: false });
  for (const type of ['gesturestart', 'gesturechange', 'contextmenu', 'dblclick', 'selectstart']) {
    document.addEventListener(type, cancel, { passive: false });
  }
  document.addEventListener('wheel', (event) => { if (event.ctrlKey) cancel(event); }, { passive: false });

  // While the phone is held upright the notice covers the game, and the game hears that it lost
  // the player's attention, as when the window loses the focus: a running level pauses. Turning
  // the phone shows as a resize on every browser, a change of the media query on most.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  let wasUpright = upright.matches;
  function uprightChanged() {
    if (upright.matches === wasUpright) return;
    wasUpright = upright.matches;
    if (document.body.dataset.state !== 'running') return;
    window.dispatchEvent(new FocusEvent(wasUpright ? 'blur' : 'focus'));
  }
  window.addEventListener('resize', uprightChanged);
  if (upright.addEventListener) upright.addEventListener('change', uprightChanged);
  else if (upright.addListener) upright.addListener(uprightChanged);

  // The game needs WebGL 2; without it there is nothing to load.
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot show RailDrive: it has no WebGL 2.');
    return;
  }

  canvas.addEventListener('webglcontextlost', (event) => {
    event.preventDefault();
    fail('The browser took the graphics away from the game. Reload the page to play on.');
  });

  window.Module = {
    canvas: canvas,
    // The data file's download reports "Downloading data... (LOADED/TOTAL)".
    setStatus(status) {
      if (document.body.dataset.state !== 'loading') return;
      const bytes = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
      if (bytes && Number(bytes[2]) > 0) {
        const loaded = Number(bytes[1]);
        const total = Number(bytes[2]);
        showProgress(loaded / total, 'Loading ' + megabytes(loaded) + ' of ' + megabytes(total));
      } else if (status) {
        showProgress(1, 'Starting…');
      }
    },
    monitorRunDependencies(left) {
      if (left === 0 && document.body.dataset.state === 'loading') showProgress(1, 'Starting…');
    },
    postRun: [
      () => {
        if (document.body.dataset.state !== 'loading') return;
        loading.classList.add('done');
        setState('running');
      },
    ],
    onAbort(what) {
      fail('RailDrive stopped: ' + what + '. Reload the page to start again.');
    },
    print(line) {
      console.log(line);
    },
    printErr(line) {
      console.warn(line);
    },
  };

  // What the running game shows, for the browser test and for a developer at the console:
  // raildrive.probe('text:/Canvas/Hud/Speed'), raildrive.probe('place:/Canvas/MissionBox/Start').
  // raildrive.sound() lists the state of each audio context ('suspended' until the first tap).
  window.raildrive = {
    probe(what) {
      if (document.body.dataset.state !== 'running') return 'error: the game is not running';
      return window.Module.ccall('raildrive_probe', 'string', ['string'], [String(what)]);
    },
    sound() {
      return audioContexts.map((context) => context.state);
    },
  };

  const game = document.createElement('script');
  game.src = 'raildrive.js';
  game.async = true;
  game.onerror = () => fail('The game could not be downloaded. Check the connection and reload the page.');
  document.body.appendChild(game);
})();
