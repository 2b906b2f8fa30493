// Installed in the page before its own scripts: counts the frames the game
// draws. A frame is a task (the game's animation-frame callback) that issued
// at least one draw call on a WebGL or 2D canvas; the count resets on the
// microtask after the task's first draw, so a frame counts once however many
// sprites it draws. It adds no timers or frame callbacks of its own, so an
// idle page stays idle.
export const FrameProbeSource = `(() => {
  const probe = { frames: 0, firstFrameAt: null, lastFrameAt: null };
  let inFrame = false;
  const drew = () => {
    if (inFrame) return;
    inFrame = true;
    probe.frames += 1;
    probe.lastFrameAt = performance.now();
    if (probe.firstFrameAt === null) probe.firstFrameAt = probe.lastFrameAt;
    queueMicrotask(() => { inFrame = false; });
  };
  const wrap = (proto, names) => {
    if (!proto) return;
    for (const name of names) {
      const original = proto[name];
      if (typeof original !== 'function') continue;
      proto[name] = function (...args) { drew(); return original.apply(this, args); };
    }
  };
  wrap(self.WebGLRenderingContext?.prototype, ['drawArrays', 'drawElements']);
  wrap(self.WebGL2RenderingContext?.prototype, ['drawArrays', 'drawElements', 'drawRangeElements']);
  wrap(self.CanvasRenderingContext2D?.prototype, ['putImageData', 'drawImage', 'fillRect']);
  Object.defineProperty(self, '__frameProbe', { value: probe });
})();`;
