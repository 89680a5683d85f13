// Put first into the head of a page that the report opens in headless Chromium: every error
// the page raises is kept as a <pre data-dayloom-error> element, which the dumped DOM holds.
(function () {
  function keep(text) {
    var p = document.createElement('pre');
    p.setAttribute('data-dayloom-error', '');
    p.textContent = text;
    document.documentElement.appendChild(p);
  }
  window.addEventListener('error', function (e) { keep(e.message); });
  window.addEventListener('unhandledrejection', function (e) {
    keep('Unhandled rejection: ' + String(e.reason));
  });
})();
