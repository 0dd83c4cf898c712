// The web requests of FetchWebClient, through the page's fetch: https only (also where the
// answer finally came from), the body counted against its cap as it streams in, a time limit
// for the first answer and one for the whole request. The result goes back to
// velmora_fetch_finished exactly once, unless the request was aborted.
mergeInto(LibraryManager.library, {
  // SDL's sound on the web needs these two and does not ask for them itself.
  $VelmoraFetch__deps: ['$autoResumeAudioContext', '$dynCall'],
  $VelmoraFetch: {requests: {}},
  velmora_fetch_start__deps: ['$VelmoraFetch', 'malloc', 'free'],
  velmora_fetch_start: function(id, method, url, contentType, body, bodyLength, maxBody,
                                connectMs, totalMs) {
    var m = UTF8ToString(method);
    var u = UTF8ToString(url);
    var type = UTF8ToString(contentType);
    var data = bodyLength > 0 ? HEAPU8.slice(body, body + bodyLength) : new Uint8Array(0);
    var controller = new AbortController();
    var state = {controller: controller, done: false, aborted: false};
    VelmoraFetch.requests[id] = state;
    function finish(status, error, bytes) {
      if (state.done) return;
      state.done = true;
      clearTimeout(state.firstTimer);
      clearTimeout(state.totalTimer);
      delete VelmoraFetch.requests[id];
      var errorLength = lengthBytesUTF8(error) + 1;
      var errorPtr = _malloc(errorLength);
      stringToUTF8(error, errorPtr, errorLength);
      var n = bytes ? bytes.length : 0;
      var bodyPtr = _malloc(n > 0 ? n : 1);
      if (n > 0) HEAPU8.set(bytes, bodyPtr);
      _velmora_fetch_finished(id, status, errorPtr, bodyPtr, n);
      _free(errorPtr);
      _free(bodyPtr);
    }
    function stop(status, error) {
      finish(status, error, null);
      controller.abort();
    }
    state.firstTimer = setTimeout(function() {
      stop(0, 'no answer within ' + connectMs + ' ms');
    }, connectMs);
    state.totalTimer = setTimeout(function() {
      stop(0, 'the request took longer than ' + totalMs + ' ms');
    }, totalMs);
    var init = {method: m, signal: controller.signal, redirect: 'follow', credentials: 'omit',
                cache: 'no-store'};
    if (m === 'POST') {
      init.body = data;
      if (type) init.headers = {'Content-Type': type};
    }
    fetch(u, init).then(function(response) {
      clearTimeout(state.firstTimer);
      if (!/^https:\/\//i.test(response.url || u)) {
        stop(response.status, 'the answer came from an address that is not https');
        return;
      }
      var tooLong = 'the answer is longer than ' + maxBody + ' bytes';
      var declared = Number(response.headers.get('Content-Length'));
      if (declared > maxBody) {
        stop(response.status, tooLong);
        return;
      }
      if (!response.body) {
        finish(response.status, '', new Uint8Array(0));
        return;
      }
      var reader = response.body.getReader();
      var chunks = [];
      var total = 0;
      function pump() {
        return reader.read().then(function(part) {
          if (state.done) return;
          if (part.done) {
            var all = new Uint8Array(total);
            var at = 0;
            chunks.forEach(function(c) { all.set(c, at); at += c.length; });
            finish(response.status, '', all);
            return;
          }
          total += part.value.length;
          if (total > maxBody) {
            stop(response.status, tooLong);
            return;
          }
          chunks.push(part.value);
          return pump();
        });
      }
      return pump();
    }).catch(function(e) {
      if (!state.aborted) finish(0, String((e && e.message) || e), null);
    });
  },
  velmora_fetch_abort__deps: ['$VelmoraFetch'],
  velmora_fetch_abort: function(id) {
    var state = VelmoraFetch.requests[id];
    if (!state) return;
    state.aborted = true;
    state.done = true;
    clearTimeout(state.firstTimer);
    clearTimeout(state.totalTimer);
    delete VelmoraFetch.requests[id];
    state.controller.abort();
  },
});
