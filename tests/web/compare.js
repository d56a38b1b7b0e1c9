// Compares two PNG pictures pixel by pixel inside a browser page (its canvas decodes them):
// the share of pixels where some channel differs by more than a threshold, and the mean
// difference over every channel. With a third picture, also the share of far pixels within the
// region where the first and the third differ (what changes with a seed, say).
'use strict';

async function comparePngs(page, pngA, pngB, threshold = 48, pngRegion = null) {
  return page.evaluate(async ([a, b, t, r]) => {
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
    const R = r ? await pixels(r) : null;
    if (A.w !== B.w || A.h !== B.h) return { width: B.w, height: B.h, farFraction: 1, mean: 255, threshold: t };
    const farAt = (P, Q, i) => Math.max(Math.abs(P.d[i] - Q.d[i]), Math.abs(P.d[i + 1] - Q.d[i + 1]),
                                        Math.abs(P.d[i + 2] - Q.d[i + 2])) > t;
    let far = 0, sum = 0, region = 0, farInRegion = 0;
    for (let i = 0; i < A.d.length; i += 4) {
      for (let k = 0; k < 3; ++k) sum += Math.abs(A.d[i + k] - B.d[i + k]);
      const f = farAt(A, B, i);
      if (f) ++far;
      if (R && R.w === A.w && R.h === A.h && farAt(A, R, i)) {
        ++region;
        if (f) ++farInRegion;
      }
    }
    const n = A.w * A.h;
    return { width: A.w, height: A.h, farFraction: far / n, mean: sum / (3 * n), threshold: t,
             region: region, farInRegion: region ? farInRegion / region : 0 };
  }, [pngA.toString('base64'), pngB.toString('base64'), threshold,
      pngRegion ? pngRegion.toString('base64') : null]);
}

module.exports = { comparePngs };
