// The first script of the page on which headless Chromium compiles a script: an error's line
// and words go into the title, which --dump-dom prints.
window.onerror = function (m, s, l) {
  document.title = l + ' ' + String(m).replace(/^Uncaught /, '');
};
