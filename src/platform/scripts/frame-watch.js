(function () {
  if (window.top !== window || typeof qt === 'undefined' || !qt.webChannelTransport) return;
  var transport = qt.webChannelTransport, id = 0;
  function send(message) { message.id = ++id; transport.send(JSON.stringify(message)); }
  transport.onmessage = function () {};
  send({ type: 3 });
  send({ type: 6, object: 'frames', method: 'documentCreated', args: [String(location.href)] });
  function isFrame(el) { return el && (el.tagName === 'IFRAME' || el.tagName === 'FRAME'); }
  function report(el) {
    var url = el.src, doc = null;
    try { url = el.contentWindow.location.href; doc = el.contentDocument; } catch (e) {}
    if (doc) {
      var inner = doc.querySelectorAll('iframe, frame');
      for (var i = 0; i < inner.length; ++i) report(inner[i]);
    }
    send({ type: 6, object: 'frames', method: 'frameLoaded', args: [String(url)] });
  }
  document.addEventListener('load', function (event) {
    if (isFrame(event.target)) report(event.target);
  }, true);
})();
