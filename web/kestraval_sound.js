// The page's side of the web host's sound (platform/web/web_sound.h): the
// game's samples played through Web Audio, one short buffer after another.
// Browsers let a page sound only after the player has pressed a key or
// clicked, so the audio context starts then. Every buffer plays through one
// gain, the volume; muted, the gain is 0 and no buffer is started at all.

mergeInto(LibraryManager.library, {
  $kestravalSound: {
    context: null,
    rate: 48000,
    nextTime: 0,
    on: true,
    volume: 1,
    gain: null,
  },

  kestravalSoundSet__deps: ['$kestravalSound'],
  kestravalSoundSet: function (on, volumePercent) {
    const sound = kestravalSound;
    sound.on = on !== 0;
    sound.volume = volumePercent / 100;
    if (sound.gain !== null) sound.gain.gain.value = sound.on ? sound.volume : 0;
  },

  kestravalSoundStart__deps: ['$kestravalSound'],
  kestravalSoundStart: function (sampleRate) {
    const sound = kestravalSound;
    sound.rate = sampleRate;
    const start = () => {
      if (sound.context === null) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try {
          sound.context = new Context();
          sound.gain = sound.context.createGain();
          sound.gain.gain.value = sound.on ? sound.volume : 0;
          sound.gain.connect(sound.context.destination);
        } catch (error) {
          console.warn('kestraval: no sound (' + error + '); playing silently');
          return;
        }
      }
      if (sound.context.state === 'suspended') sound.context.resume();
    };
    document.addEventListener('keydown', start, true);
    document.addEventListener('pointerdown', start, true);
  },

  // Samples queued beyond the moment the loudspeaker plays now; -1 while
  // the page may not sound yet.
  kestravalSoundAhead__deps: ['$kestravalSound'],
  kestravalSoundAhead: function () {
    const sound = kestravalSound;
    if (!sound.on || sound.context === null || sound.context.state !== 'running') return -1;
    return Math.max(0, Math.round((sound.nextTime - sound.context.currentTime) * sound.rate));
  },

  kestravalSoundQueue__deps: ['$kestravalSound'],
  kestravalSoundQueue: function (samples, count) {
    const sound = kestravalSound;
    if (!sound.on || sound.context === null) return;
    const buffer = sound.context.createBuffer(1, count, sound.rate);
    const channel = buffer.getChannelData(0);
    const first = samples >> 1;
    for (let i = 0; i < count; ++i) channel[i] = HEAP16[first + i] / 32768;
    const source = sound.context.createBufferSource();
    source.buffer = buffer;
    source.connect(sound.gain);
    // After a gap (the tab was hidden, the game was busy) start afresh a
    // little ahead of now.
    const now = sound.context.currentTime;
    if (sound.nextTime < now) sound.nextTime = now + 0.01;
    source.start(sound.nextTime);
    sound.nextTime += count / sound.rate;
  },
});
