// Compares PNG pictures pixel by pixel, whatever their encoding.
// Usage: node same_pictures.js A.png B.png; exit status 1 when they differ.
'use strict';

const fs = require('fs');
const { decodePng } = require('./screen_reading');

const [first, second] = process.argv.slice(2).map((file) => decodePng(fs.readFileSync(file)));
if (first.width !== second.width || first.height !== second.height) {
  console.error(`sizes differ: ${first.width} x ${first.height} and ${second.width} x ${second.height}`);
  process.exit(1);
}
let differing = 0;
for (let i = 0; i < first.rgba.length; i += 4) {
  if (first.rgba.compare(second.rgba, i, i + 4, i, i + 4) !== 0) ++differing;
}
if (differing > 0) {
  console.error(`${differing} of ${first.width * first.height} pixels differ`);
  process.exit(1);
}
