// The save as a text, on the page (WebSaveCarrier): an export is written to the clipboard, and
// where the browser refuses that, a box on the page shows the text for the player to copy (its
// button copies it from inside the tap, which every browser allows); an import is pasted into a
// box on the page. While a box is open the game gets no keys or touches from it. Every send
// and receive is answered exactly once, unless the game closes the box itself.
mergeInto(LibraryManager.library, {
  $VelmoraTransfer: {
    box: null,
    answer: null,  // what closing the open box answers

    build: function() {
      var box = document.createElement('div');
      box.id = 'velmora-save-box';
      box.setAttribute('role', 'dialog');
      box.style.cssText = 'position:fixed;left:0;top:0;right:0;bottom:0;display:none;' +
          'align-items:center;justify-content:center;background:rgba(40,28,16,0.6);z-index:10;';
      var card = document.createElement('div');
      card.style.cssText = 'width:86vw;max-width:560px;padding:18px;box-sizing:border-box;' +
          'background:#fff6e2;border:4px solid #a8733e;border-radius:18px;color:#5a3b1e;' +
          'font:18px sans-serif;text-align:center;';
      var title = document.createElement('p');
      title.id = 'velmora-save-title';
      title.style.cssText = 'margin:0 0 12px 0;';
      var text = document.createElement('textarea');
      text.id = 'velmora-save-text';
      text.setAttribute('spellcheck', 'false');
      text.setAttribute('autocapitalize', 'off');
      text.setAttribute('autocomplete', 'off');
      text.style.cssText = 'width:100%;height:34vh;box-sizing:border-box;resize:none;' +
          'font:12px monospace;border:2px solid #d8b98c;border-radius:8px;padding:6px;' +
          'background:#fffdf7;color:#3d2a16;-webkit-user-select:text;user-select:text;';
      var buttons = document.createElement('div');
      buttons.style.cssText = 'display:flex;gap:14px;justify-content:center;margin-top:14px;';
      function button(id, colour) {
        var b = document.createElement('button');
        b.id = id;
        b.style.cssText = 'flex:1;max-width:220px;padding:12px 0;font:bold 20px sans-serif;' +
            'color:#fff;border:0;border-radius:14px;background:' + colour + ';';
        buttons.appendChild(b);
        return b;
      }
      var confirm = button('velmora-save-confirm', '#58b947');
      var cancel = button('velmora-save-cancel', '#a9afb9');
      card.appendChild(title);
      card.appendChild(text);
      card.appendChild(buttons);
      box.appendChild(card);
      // The game's keys and touches stay out of the box (typing an M must not double coins).
      ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'click', 'touchstart',
       'touchmove', 'touchend', 'pointerdown', 'pointerup', 'wheel'].forEach(function(kind) {
        box.addEventListener(kind, function(e) {
          e.stopPropagation();
          if (kind === 'keydown' && e.key === 'Escape') VelmoraTransfer.finish(false);
        });
      });
      document.body.appendChild(box);
      VelmoraTransfer.box = {root: box, title: title, text: text, confirm: confirm,
                             cancel: cancel};
      return VelmoraTransfer.box;
    },

    // Shows the box with the words and text; onConfirm(box) runs on its first button, and
    // closing it (second button, Escape) answers onClose().
    open: function(words, value, readOnly, onConfirm, onClose) {
      var box = VelmoraTransfer.box || VelmoraTransfer.build();
      if (VelmoraTransfer.answer) VelmoraTransfer.finish(false);
      box.title.textContent = words.title;
      box.confirm.textContent = words.confirm;
      box.cancel.textContent = words.cancel;
      box.text.value = value;
      box.text.readOnly = readOnly;
      box.confirm.onclick = function() { onConfirm(box); };
      box.cancel.onclick = function() { VelmoraTransfer.finish(false); };
      VelmoraTransfer.answer = onClose;
      box.root.style.display = 'flex';
      box.text.focus();
      if (readOnly) box.text.select();
    },

    // Hides the box; with `answered` false its close answer is given.
    finish: function(answered) {
      var box = VelmoraTransfer.box;
      if (!box) return;
      box.root.style.display = 'none';
      var answer = VelmoraTransfer.answer;
      VelmoraTransfer.answer = null;
      if (!answered && answer) answer();
      if (document.activeElement && document.activeElement.blur) document.activeElement.blur();
    },

    copy: function(text) {
      if (navigator.clipboard && navigator.clipboard.writeText) {
        return navigator.clipboard.writeText(text);
      }
      return Promise.reject(new Error('this browser has no clipboard for pages'));
    },

    words: function(title, confirm, cancel) {
      return {title: UTF8ToString(title), confirm: UTF8ToString(confirm),
              cancel: UTF8ToString(cancel)};
    },
  },

  velmora_save_send__deps: ['$VelmoraTransfer', 'malloc', 'free'],
  velmora_save_send: function(id, text, length, title, confirm, cancel) {
    var value = UTF8ToString(text, length);
    var words = VelmoraTransfer.words(title, confirm, cancel);
    var answered = false;
    function answer(how, error) {
      if (answered) return;
      answered = true;
      var size = lengthBytesUTF8(error || '') + 1;
      var ptr = _malloc(size);
      stringToUTF8(error || '', ptr, size);
      _velmora_save_sent(id, how, ptr);
      _free(ptr);
    }
    VelmoraTransfer.copy(value).then(function() { answer(1, ''); }, function(e) {
      console.log('[save] the clipboard was refused (' + e + '): the text is shown to copy');
      VelmoraTransfer.open(words, value, true, function(box) {
        // Inside the tap the clipboard is allowed; an old browser copies the selection.
        box.text.select();
        VelmoraTransfer.copy(value).catch(function() {
          if (!document.execCommand || !document.execCommand('copy')) throw new Error('no copy');
        }).then(function() {
          VelmoraTransfer.finish(true);
          answer(1, '');
        }, function() {
          // The text stays selected in the box for the player to copy by hand.
          box.text.focus();
          box.text.select();
        });
      }, function() { answer(0, ''); });
    });
  },

  velmora_save_receive__deps: ['$VelmoraTransfer', 'malloc', 'free'],
  velmora_save_receive: function(id, maxBytes, title, confirm, cancel) {
    var words = VelmoraTransfer.words(title, confirm, cancel);
    VelmoraTransfer.open(words, '', false, function(box) {
      var value = box.text.value;
      var bytes = lengthBytesUTF8(value);
      VelmoraTransfer.finish(true);
      if (bytes > maxBytes) {
        _velmora_save_received(id, 2, 0, 0);
        return;
      }
      var ptr = _malloc(bytes + 1);
      stringToUTF8(value, ptr, bytes + 1);
      _velmora_save_received(id, 1, ptr, bytes);
      _free(ptr);
    }, function() { _velmora_save_received(id, 0, 0, 0); });
  },

  velmora_save_close__deps: ['$VelmoraTransfer'],
  velmora_save_close: function() {
    VelmoraTransfer.answer = null;
    VelmoraTransfer.finish(true);
  },
});
