// The page around the game: asks the player to click the picture, which
// gives it the keyboard, and tells when a failure stopped the game.
(function () {
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const ended = () => document.body.classList.contains('ended');

  const tell = () => {
    if (ended()) return;
    const focused = document.activeElement === canvas;
    document.body.classList.toggle('focused', focused);
    status.textContent = focused
      ? 'The game has the keys. Click elsewhere to give them back.'
      : 'Click the picture to give the game the keys.';
  };
  canvas.addEventListener('mousedown', () => canvas.focus());
  canvas.addEventListener('focus', tell);
  canvas.addEventListener('blur', tell);

  window.Module = {
    canvas: canvas,
    onRuntimeInitialized: tell,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => {
      document.body.classList.add('ended');
      status.textContent = 'The game stopped: ' + what;
    },
  };
})();
