// The page's side of the web host (platform/web/web_page.h): the canvas the
// game is drawn in, the keys typed while the canvas has the focus, the time
// of day, the game pad; and, through the hooks that page.js puts on Module,
// the flights the player opens and saves, the settings, and what the page
// tells of the run.

mergeInto(LibraryManager.library, {
  $kestravalPage: {
    canvas: null,
    context: null,
    image: null,
    colours: new Uint32Array(256),
    presses: [],
    held: {},
    locks: { capsLock: false, numLock: false, scrollLock: false },
    focused: false,
    // The most each pad button was pressed since the game last read the pad.
    padMost: [],
  },

  // The first pad with the standard layout, or null. A browser without the
  // Gamepad API, or a page it forbids, has no pad.
  $kestravalStandardPad: function () {
    if (typeof navigator.getGamepads !== 'function') return null;
    let pads = [];
    try {
      pads = navigator.getGamepads();
    } catch (error) {
      return null;
    }
    return Array.prototype.find.call(pads, (p) => p && p.connected && p.mapping === 'standard') || null;
  },

  // A button pressed or not, 1 or 0; the triggers (6 and 7) as their travel.
  $kestravalButtonValue: function (pad, i) {
    const button = pad.buttons[i];
    if (button === undefined) return 0;
    return i === 6 || i === 7 ? button.value : button.pressed ? 1 : 0;
  },

  kestravalAttachPage__deps: ['$kestravalPage', '$kestravalStandardPad', '$kestravalButtonValue'],
  kestravalAttachPage: function (largestFlightBytes) {
    const page = kestravalPage;
    Module['largestFlightBytes'] = largestFlightBytes;
    const canvas = document.getElementById('screen');
    page.canvas = canvas;
    page.context = canvas.getContext('2d', { alpha: false });

    // The game reads these keys; the browser must not act on them as well
    // (F1 help, F5 reload, the arrows scrolling, Alt opening the menu, and
    // Ctrl or Alt chords such as Alt+Left going back).
    const gameKeys = new Set(['F1', 'F2', 'F5', 'F9', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown',
      'AltLeft', 'AltRight', 'ControlLeft', 'ControlRight', 'Escape', 'Enter', 'NumpadEnter', 'Space',
      'Backspace', 'Equal', 'Minus']);
    const keepsDefault = (event) => event.code === 'Tab' || event.code.startsWith('Meta');
    const modifierCodes = new Set(['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft', 'AltRight']);

    const noteLocks = (event) => {
      page.locks.capsLock = event.getModifierState('CapsLock');
      page.locks.numLock = event.getModifierState('NumLock');
      page.locks.scrollLock = event.getModifierState('ScrollLock');
    };
    const suppress = (event) => {
      if (keepsDefault(event)) return;
      if (gameKeys.has(event.code) || event.altKey || event.ctrlKey) event.preventDefault();
    };

    canvas.addEventListener('keydown', (event) => {
      noteLocks(event);
      suppress(event);
      if (modifierCodes.has(event.code)) {
        page.held[event.code] = true;
        return;
      }
      page.presses.push({ code: event.code, shift: event.shiftKey, capsLock: page.locks.capsLock, numLock: page.locks.numLock });
    });
    canvas.addEventListener('keyup', (event) => {
      noteLocks(event);
      suppress(event);
      if (modifierCodes.has(event.code)) page.held[event.code] = false;
    });
    canvas.addEventListener('focus', () => { page.focused = true; });
    // Keys released while another element had the focus never report it.
    canvas.addEventListener('blur', () => { page.focused = false; page.held = {}; });
    page.focused = document.activeElement === canvas;

    // The game reads the pad when it polls, in flight once a frame: a press
    // shorter than that is caught here, at each frame the browser draws, and
    // kept until the game reads it.
    const samplePad = () => {
      const pad = kestravalStandardPad();
      if (pad) for (let i = 0; i < 17; ++i) page.padMost[i] = Math.max(page.padMost[i] || 0, kestravalButtonValue(pad, i));
      requestAnimationFrame(samplePad);
    };
    requestAnimationFrame(samplePad);
  },

  kestravalPresent__deps: ['$kestravalPage'],
  kestravalPresent: function (pixels, width, height, colours, colourCount) {
    const page = kestravalPage;
    if (page.canvas.width !== width || page.canvas.height !== height || page.image === null) {
      page.canvas.width = width;
      page.canvas.height = height;
      page.image = page.context.createImageData(width, height);
    }
    // ImageData is RGBA in memory order, so on a little-endian machine a
    // pixel read as one 32-bit word is 0xAABBGGRR.
    for (let i = 0; i < colourCount; ++i) {
      const r = HEAPU8[colours + 3 * i], g = HEAPU8[colours + 3 * i + 1], b = HEAPU8[colours + 3 * i + 2];
      page.colours[i] = (0xff000000 | (b << 16) | (g << 8) | r) >>> 0;
    }
    const out = new Uint32Array(page.image.data.buffer);
    const count = width * height;
    for (let i = 0; i < count; ++i) out[i] = page.colours[HEAPU8[pixels + i]];
    page.context.putImageData(page.image, 0, 0);
  },

  kestravalNextKey__deps: ['$kestravalPage'],
  kestravalNextKey: function (code, codeSize) {
    const press = kestravalPage.presses.shift();
    if (press === undefined) return -1;
    stringToUTF8(press.code, code, codeSize);
    return (press.shift ? 1 : 0) | (press.capsLock ? 2 : 0) | (press.numLock ? 4 : 0);
  },

  kestravalModifiers__deps: ['$kestravalPage'],
  kestravalModifiers: function () {
    const page = kestravalPage;
    const held = page.held;
    return (held.ShiftRight ? 1 : 0) | (held.ShiftLeft ? 2 : 0)
      | (held.ControlLeft || held.ControlRight ? 4 : 0) | (held.AltLeft || held.AltRight ? 8 : 0)
      | (page.locks.scrollLock ? 16 : 0) | (page.locks.numLock ? 32 : 0) | (page.locks.capsLock ? 64 : 0)
      | (page.focused ? 256 : 0);
  },

  // The first pad with the standard layout: its 17 buttons (the triggers,
  // 6 and 7, as their travel from 0 to 1), each as pressed as it was at the
  // most since the last reading, and its 4 axes, as doubles.
  kestravalReadPad__deps: ['$kestravalPage', '$kestravalStandardPad', '$kestravalButtonValue'],
  kestravalReadPad: function (values) {
    const most = kestravalPage.padMost;
    const pad = kestravalStandardPad();
    if (!pad) {
      most.length = 0;
      return 0;
    }
    const first = values >> 3;
    for (let i = 0; i < 17; ++i) {
      HEAPF64[first + i] = Math.max(kestravalButtonValue(pad, i), most[i] || 0);
      most[i] = 0;
    }
    for (let i = 0; i < 4; ++i) HEAPF64[first + 17 + i] = pad.axes[i] || 0;
    return 1;
  },

  // Module.settingsQueue holds { text, source } for the game, oldest first
  // (source as SettingsSource in platform/web/page_settings.h).
  kestravalSettingsWaiting: function () {
    const queue = Module['settingsQueue'] || [];
    return queue.length === 0 ? -1 : lengthBytesUTF8(queue[0].text);
  },

  kestravalTakeSettings: function (text, size) {
    const taken = Module['settingsQueue'].shift();
    stringToUTF8(taken.text, text, size);
    return taken.source;
  },

  kestravalKeepSettings: function (text) {
    if (Module['keepSettings']) Module['keepSettings'](UTF8ToString(text));
  },

  kestravalShowSettings: function (sound, volume, text, problems) {
    if (Module['onSettingsShown']) Module['onSettingsShown'](sound !== 0, volume, UTF8ToString(text), UTF8ToString(problems));
  },

  kestravalSecondsSinceMidnight: function () {
    const now = new Date();
    return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) + now.getMilliseconds() / 1000;
  },

  // Module.openedFlights holds the bytes of what the player opened, oldest first.
  kestravalFlightWaiting: function () {
    const flights = Module['openedFlights'] || [];
    return flights.length === 0 ? -1 : flights[0].length;
  },

  kestravalTakeFlight: function (bytes) {
    HEAPU8.set(Module['openedFlights'].shift(), bytes);
  },

  kestravalFastChosen: function () {
    return Module['fast'] === true ? 1 : 0;
  },

  kestravalSaveAsked: function () {
    const asked = Module['saveAsked'] === true;
    Module['saveAsked'] = false;
    return asked ? 1 : 0;
  },

  kestravalFlightSaved: function (script, state) {
    if (Module['onFlightSaved']) Module['onFlightSaved'](UTF8ToString(script), UTF8ToString(state));
  },

  kestravalShowRun: function (runState, message) {
    if (Module['onRunShown']) Module['onRunShown'](runState, UTF8ToString(message));
  },
});
