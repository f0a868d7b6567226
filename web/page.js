// The page around the game: the controls beside the picture (open a flight,
// play it fast, save what has been played, full screen, mute, the volume,
// the settings' text), the settings kept in this browser, the line that
// tells of a game pad, the lines that tell what the game is doing, and
// window.kestraval for tests and tinkerers:
//   kestraval.stateDump()   the game state, as the headless host's `state -`
//   kestraval.phase()       the flight phase's name ("ReadyOnEarth" ... "Accomplished")
//   kestraval.openFlight(textOrBytes)   plays a flight, as Open a flight does
//   kestraval.saveFlight()  as Save this flight
//   events 'replayend' ({ detail: { completed, message, seconds } }) when a
//   flight has been played (or stopped short, and why; in how long), and 'flightsaved' ({ detail: { script, state } }) with the
//   saved script and the state its replay ends in.
(function () {
  'use strict';
  const $ = (id) => document.getElementById(id);
  const canvas = $('screen'), status = $('status'), message = $('message');
  const fast = $('fast'), picker = $('flight-file');

  // What the game last said of its run (platform/web/web_page.h).
  const run = { complaint: -1, keyboard: 0, replaying: 1, gameEnded: 2, replayEnded: 3, replayFailed: 4 };
  let runState = null;
  let lastComplaint = '';
  let replayStartedAt = 0;

  const tell = () => {
    const focused = document.activeElement === canvas;
    document.body.classList.toggle('focused', focused && runState === run.keyboard);
    document.body.classList.toggle('ended', runState === run.gameEnded || runState === run.replayEnded ||
      runState === run.replayFailed);
    switch (runState) {
      case run.keyboard:
        status.textContent = focused
          ? 'The game has the keys. Click elsewhere to give them back.'
          : 'Click the picture to give the game the keys.';
        break;
      case run.replaying:
        status.textContent = 'Playing a flight' + (fast.checked ? ', fast.' : '.');
        break;
      case run.gameEnded:
        status.textContent = 'The game has ended. Press a key on the picture to play again.';
        break;
      case run.replayEnded:
        status.textContent = 'The flight has been played to its end. Press a key on the picture for a new game.';
        break;
      case run.replayFailed:
        status.textContent = 'The flight stopped short: ' + lastComplaint;
        break;
    }
  };
  const complain = (text) => { message.textContent = text; };
  canvas.addEventListener('mousedown', () => canvas.focus());
  canvas.addEventListener('focus', tell);
  canvas.addEventListener('blur', tell);

  const api = new EventTarget();
  window.kestraval = api;

  const Module = {
    canvas: canvas,
    openedFlights: [],
    settingsQueue: [],
    fast: false,
    saveAsked: false,
    largestFlightBytes: 16 << 20,  // until the game says
    print: (text) => console.log(text),
    printErr: (text) => {
      // The script player names a flight's lines "flight:LINE".
      lastComplaint = text.replace(/^flight:(\d+): /, 'line $1: ');
      console.warn(text);
    },
    onAbort: (what) => {
      runState = null;
      document.body.classList.add('ended');
      status.textContent = 'The game stopped: ' + what;
    },
    onRunShown: (state, text) => {
      if (state === run.complaint) {
        // Without a text of its own, the reader's last message says why.
        complain('This flight cannot be played: ' + (text || lastComplaint));
        return;
      }
      if (state === run.replaying) {
        complain('');
        lastComplaint = '';
        replayStartedAt = performance.now();
      }
      runState = state;
      tell();
      if (state === run.replayEnded || state === run.replayFailed) {
        const completed = state === run.replayEnded;
        const seconds = (performance.now() - replayStartedAt) / 1000;
        api.dispatchEvent(new CustomEvent('replayend',
          { detail: { completed, message: completed ? '' : lastComplaint, seconds } }));
      }
    },
    onFlightSaved: (script, state) => {
      download(script);
      api.dispatchEvent(new CustomEvent('flightsaved', { detail: { script, state } }));
    },
  };
  window.Module = Module;

  const ready = () => typeof Module._kestravalStateDump === 'function' && runState !== null;
  api.stateDump = () => (ready() ? Module.UTF8ToString(Module._kestravalStateDump()) : '');
  api.phase = () => (ready() ? Module.UTF8ToString(Module._kestravalPhase()) : '');

  // A flight is handed to the game as bytes, one more than the largest it
  // reads at most, so that it can say that a file is too large.
  const openBytes = (bytes) => {
    Module.openedFlights.push(bytes.subarray(0, Module.largestFlightBytes + 1));
  };
  api.openFlight = (flight) => {
    openBytes(typeof flight === 'string' ? new TextEncoder().encode(flight) : new Uint8Array(flight));
  };
  const openFile = async (file) => {
    try {
      openBytes(new Uint8Array(await file.slice(0, Module.largestFlightBytes + 1).arrayBuffer()));
    } catch (error) {
      complain(`The file ${file.name} cannot be read: ${error.message}`);
    }
  };

  $('open-flight').addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    if (picker.files.length > 0) openFile(picker.files[0]);
    picker.value = '';
    canvas.focus();
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    const files = event.dataTransfer && event.dataTransfer.files;
    if (files && files.length > 0) openFile(files[0]);
  });

  fast.addEventListener('change', () => {
    Module.fast = fast.checked;
    tell();
    canvas.focus();
  });

  const download = (script) => {
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([script], { type: 'text/plain' }));
    link.download = `kestraval-${stamp}.script`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  api.saveFlight = () => { Module.saveAsked = true; };
  $('save-flight').addEventListener('click', () => {
    api.saveFlight();
    canvas.focus();
  });

  $('full-screen').addEventListener('click', () => {
    if (!canvas.requestFullscreen) {
      complain('This browser cannot show the picture on the full screen.');
      return;
    }
    // Where the browser can, Esc stays the game's key; holding it leaves.
    const keepEscape = () => navigator.keyboard && navigator.keyboard.lock && navigator.keyboard.lock(['Escape']).catch(() => {});
    canvas.requestFullscreen().then(() => {
      canvas.focus();
      keepEscape();
    }, (error) => complain('Full screen: ' + error.message));
  });

  // The settings: the desktop game's settings text, read and written by the
  // game itself, kept in this browser. The controls hand it lines to read
  // on top of the settings of the moment, or a whole text; it shows what
  // they are then, and what it could not read.
  const settingsKey = 'kestraval.settings';
  const settingsSource = { changedLines: 0, wholeText: 1, kept: 2 };
  const mute = $('mute'), volume = $('volume'), panel = $('settings-panel'), settingsText = $('settings-text');
  const sourcesAsked = [];
  let settingsComplaint = '';
  let shownText = '';
  // The panel's text box, filled with the settings of the moment; what the
  // player has typed in it since is theirs until they keep it or close it.
  let textInBox = '';
  const fillBox = (text) => {
    settingsText.value = text;
    textInBox = text;
  };
  const toGame = (lines, from) => {
    Module.settingsQueue.push({ text: lines, source: from });
    sourcesAsked.push(from);
  };
  try {
    const kept = localStorage.getItem(settingsKey);
    if (kept !== null) toGame(kept, settingsSource.kept);
  } catch (error) {
    complain(`The settings cannot be read from this browser (${error.message}); the defaults are used.`);
  }
  // setItem stores the whole text or, when it fails, leaves the text kept
  // before as it was: the settings are never half written.
  Module.keepSettings = (whole) => {
    try {
      localStorage.setItem(settingsKey, whole);
    } catch (error) {
      complain(`The settings are not kept in this browser: ${error.message}`);
    }
  };
  Module.onSettingsShown = (soundOn, level, whole, problems) => {
    mute.checked = !soundOn;
    volume.value = String(level);
    shownText = whole;
    const from = sourcesAsked.shift();
    const edited = settingsText.value !== textInBox;
    if (!panel.hidden && (!edited || from === settingsSource.wholeText)) fillBox(whole);
    if (problems !== '') {
      const where = from === settingsSource.kept ? 'The settings kept in this browser' : 'The settings';
      settingsComplaint = `${where}: ${problems.trim().split('\n').join('; ')}`;
      complain(settingsComplaint);
    } else if (message.textContent === settingsComplaint) {
      complain('');  // the settings' own complaint, and no other, goes with them
    }
  };
  mute.addEventListener('change', () => {
    toGame(`sound = ${mute.checked ? 'no' : 'yes'}\n`, settingsSource.changedLines);
    canvas.focus();
  });
  volume.addEventListener('input', () => toGame(`volume = ${volume.value}\n`, settingsSource.changedLines));
  volume.addEventListener('change', () => canvas.focus());
  $('settings').addEventListener('click', () => {
    panel.hidden = !panel.hidden;
    $('settings').setAttribute('aria-expanded', String(!panel.hidden));
    if (!panel.hidden) fillBox(shownText);
  });
  $('keep-settings').addEventListener('click', () => toGame(settingsText.value, settingsSource.wholeText));
  $('default-settings').addEventListener('click', () => toGame('', settingsSource.wholeText));

  // A game pad plays beside the keyboard; this line says which.
  const padLine = $('pad');
  const namePad = (pad) => {
    padLine.textContent = pad.mapping === 'standard'
      ? `Game pad: ${pad.id}`
      : `Game pad ${pad.id}: not of the standard layout, which this page reads`;
  };
  window.addEventListener('gamepadconnected', (event) => namePad(event.gamepad));
  // A pad the browser showed the page before (ahead of a reload) is there at once.
  try {
    const known = typeof navigator.getGamepads === 'function' ? Array.from(navigator.getGamepads()) : [];
    const first = known.find((pad) => pad && pad.connected);
    if (first) namePad(first);
  } catch (error) {
    // A page the browser forbids the pads has none.
  }
  window.addEventListener('gamepaddisconnected', (event) => {
    padLine.textContent = `Game pad unplugged: ${event.gamepad.id}`;
  });

  // index.html?flight=URL plays a flight from this site; &fast=1 plays it fast.
  const asked = new URLSearchParams(location.search);
  if (asked.get('fast') === '1') fast.checked = true;
  Module.fast = fast.checked;
  const flightUrl = asked.get('flight');
  if (flightUrl !== null) {
    let url = null;
    try {
      url = new URL(flightUrl, location.href);
    } catch (error) {
      complain(`The flight ${flightUrl} is not a web address.`);
    }
    if (url !== null && url.origin !== location.origin) {
      complain(`Only flights from this site can be opened here, not ${url.href}.`);
    } else if (url !== null) {
      fetch(url, { mode: 'same-origin', credentials: 'same-origin' })
        .then((response) => {
          if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
          return response.arrayBuffer();
        })
        .then((bytes) => openBytes(new Uint8Array(bytes)))
        .catch((error) => complain(`The flight ${url.href} cannot be fetched: ${error.message}`));
    }
  }

  // The game's files are kept for playing offline.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('service-worker.js').catch((error) => console.warn('offline play:', error.message));
  }
})();
