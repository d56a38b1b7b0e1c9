// Compares two PNG pictures pixel by pixel inside a browser page (its canvas decodes them):
// the share of pixels where some channel differs by more than a threshold, and the mean
// difference over every channel.
'use strict';

async function comparePngs(page, pngA, pngB, threshold = 48) {
  return page.evaluate(async ([a, b, t]) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: c.width, h: c.height, d: g.getImageData(0, 0, c.width, c.height).data };
    }
    const A = await pixels(a), B = await pixels(b);
    if (A.w !== B.w || A.h !== B.h) return { width: B.w, height: B.h, farFraction: 1, mean: 255, threshold: t };
    let far = 0, sum = 0;
    for (let i = 0; i < A.d.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(A.d[i + k] - B.d[i + k]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > t) ++far;
    }
    const n = A.w * A.h;
    return { width: A.w, height: A.h, farFraction: far / n, mean: sum / (3 * n), threshold: t };
  }, [pngA.toString('base64'), pngB.toString('base64'), threshold]);
}

module.exports = { comparePngs };
