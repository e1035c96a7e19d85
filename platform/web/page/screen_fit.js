// The size of the screen on the page. The largest whole scale in device
// pixels keeps every pixel square and sharp, and a computer with a mouse
// keeps it (smaller than 1:1 only when even that does not fit). On a phone or
// a tablet, where that leaves the picture small (below 2x, or under 90 % of
// the room it could take), the picture fills the room instead: a copy of the frame enlarged by a whole number with hard
// edges, which the browser then shrinks smoothly to the size shown, so that
// the letters stay even and legible at any size.
'use strict';

window.kalvorFit = (function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  // The enlarged copy lies under the canvas, which stays on top, transparent,
  // taking the pointer and giving the words' layer its place.
  const view = document.createElement('canvas');
  view.id = 'screen-view';
  view.setAttribute('aria-hidden', 'true');
  view.hidden = true;
  canvas.before(view);
  const viewContext = view.getContext('2d', { alpha: false });
  let factor = 0;  // 0: the canvas itself shows the frame
  const fine = window.matchMedia('(pointer: fine)');

  function copy(x, y, w, h) {
    if (factor === 0 || w <= 0 || h <= 0) return;
    viewContext.imageSmoothingEnabled = false;
    viewContext.drawImage(canvas, x, y, w, h, x * factor, y * factor, w * factor, h * factor);
  }

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const fit = Math.min(stage.clientWidth / canvas.width, stage.clientHeight / canvas.height);
    if (!(fit > 0)) return;
    const whole = Math.floor(fit * ratio) / ratio;
    const small = !fine.matches && (whole < 2 || whole < 0.9 * fit);
    const scale = small || fit * ratio < 1 ? fit : whole;
    const width = Math.floor(canvas.width * scale * ratio) / ratio;
    const height = Math.floor(canvas.height * scale * ratio) / ratio;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    factor = small ? Math.max(1, Math.ceil(fit * ratio)) : 0;
    stage.classList.toggle('fitted', factor > 0);
    view.hidden = factor === 0;
    if (factor === 0) return;
    if (view.width !== canvas.width * factor || view.height !== canvas.height * factor) {
      view.width = canvas.width * factor;
      view.height = canvas.height * factor;
    }
    view.style.width = width + 'px';
    view.style.height = height + 'px';
    view.style.left = canvas.offsetLeft + 'px';
    view.style.top = canvas.offsetTop + 'px';
    copy(0, 0, canvas.width, canvas.height);
  }

  new ResizeObserver(layout).observe(stage);
  fine.addEventListener('change', layout);
  return { layout, copy, view };
})();
