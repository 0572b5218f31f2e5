// The browser's side of the web backend and of the web program: the canvas the display is put
// on, the queue of pointer-button and key events the polls take, the shift keys held, what the
// page's buttons ask for, and drive C:'s copy in the browser's storage (IndexedDB).
//
// The page talks to it through Module.kinetra: give and ask for its buttons; polls, pending and
// storage for what it shows and its tests watch. It hears from it through the Module's
// onDownload, onStorage, onEnded and onFullScreenKey.

var LibraryKinetra = {
  $Kx__deps: ['$FS', '$MEMFS', '$IDBFS'],
  $Kx__postset: 'Kx.attach();',
  $Kx: {
    canvas: null,
    context: null,
    events: [],           // button and key events, oldest first, as the backend's fields
    pointer: [160, 100],  // in display pixels
    held: {},             // the codes of the modifier keys held
    buttons: 0,           // the pointer buttons held, as the backend's bits
    requests: [],         // what the page asked for: [request, file name]
    polls: 0,             // how many times the program took in its devices
    storage: {kept: false, syncing: false, again: false, synced: 0, problem: ''},
    copiedUpTo: 0,        // the latest time stamp a copy into storage has taken
    ended: false,

    // Keys by the physical key (KeyboardEvent.code) as USB HID usages, which the backend's key
    // table is written against.
    usages: (function() {
      var usages = {Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45,
        Equal: 46, BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52,
        Backquote: 53, Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70,
        ScrollLock: 71, Pause: 72, Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77,
        PageDown: 78, ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83,
        NumpadDivide: 84, NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87,
        NumpadEnter: 88, Numpad0: 98, NumpadDecimal: 99, IntlBackslash: 100};
      for (var i = 0; i < 26; i++) usages['Key' + String.fromCharCode(65 + i)] = 4 + i;
      for (var i = 1; i <= 9; i++) usages['Digit' + i] = 29 + i;
      usages.Digit0 = 39;
      for (var i = 1; i <= 12; i++) usages['F' + i] = 57 + i;
      for (var i = 1; i <= 9; i++) usages['Numpad' + i] = 88 + i;
      return usages;
    })(),
    shiftBits: {ShiftRight: 1, ShiftLeft: 2, ControlLeft: 4, ControlRight: 4, AltLeft: 8,
                AltRight: 8},
    // Keys the browser keeps: reloading and its developer tools.
    browserKeys: {F5: true, F12: true},

    attach: function() {
      Module.kinetra = {
        // A file the user gave the page: it goes to the program's working folder, drive D:,
        // and the program opens it.
        give: function(name, bytes) {
          FS.writeFile(FS.cwd() + '/' + name, bytes);
          Kx.requests.push([1, name]);
        },
        // 2 saves the flic for download as an FLI, 3 as an animated GIF.
        ask: function(request) { Kx.requests.push([request, '']); },
        polls: function() { return Kx.polls; },
        pending: function() { return Kx.events.length + Kx.requests.length; },
        storage: function() { return Kx.storage; },
      };
      var canvas = Kx.canvas = Module.canvas;
      if (!canvas) return;
      Kx.context = canvas.getContext('2d');
      canvas.addEventListener('pointerdown', Kx.onPointerDown);
      canvas.addEventListener('pointerup', Kx.onPointerUp);
      canvas.addEventListener('pointermove', Kx.onPointerMove);
      canvas.addEventListener('lostpointercapture', Kx.releaseAll);
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('keydown', Kx.onKeyDown);
      window.addEventListener('keyup', Kx.onKeyUp);
      window.addEventListener('blur', Kx.releaseAll);
    },

    displayPoint: function(e) {
      var box = Kx.canvas.getBoundingClientRect();
      var x = Math.floor((e.clientX - box.left) * Kx.canvas.width / box.width);
      var y = Math.floor((e.clientY - box.top) * Kx.canvas.height / box.height);
      return [Math.min(Math.max(x, 0), Kx.canvas.width - 1),
              Math.min(Math.max(y, 0), Kx.canvas.height - 1)];
    },
    buttonBit: function(e) {
      return e.button === 0 ? 1 : e.button === 2 ? 2 : 0;
    },
    onPointerMove: function(e) {
      Kx.pointer = Kx.displayPoint(e);
    },
    onPointerDown: function(e) {
      var bit = Kx.buttonBit(e);
      e.preventDefault();
      Kx.canvas.focus();
      if (!bit || Kx.buttons & bit) return;
      Kx.canvas.setPointerCapture(e.pointerId);
      Kx.pointer = Kx.displayPoint(e);
      Kx.buttons |= bit;
      Kx.events.push([1, bit, Kx.pointer[0], Kx.pointer[1], 0]);
    },
    onPointerUp: function(e) {
      var bit = Kx.buttonBit(e);
      if (!(Kx.buttons & bit)) return;
      Kx.pointer = Kx.displayPoint(e);
      Kx.buttons &= ~bit;
      Kx.events.push([2, bit, Kx.pointer[0], Kx.pointer[1], 0]);
    },
    // Leaving the page with a button or a shift key down lets it go, as it does go.
    releaseAll: function() {
      for (var bit = 1; bit <= 2; bit <<= 1) {
        if (Kx.buttons & bit) Kx.events.push([2, bit, Kx.pointer[0], Kx.pointer[1], 0]);
      }
      Kx.buttons = 0;
      Kx.held = {};
    },

    onKeyDown: function(e) {
      // Once the program has ended, every key is the browser's again.
      if (Kx.ended || Kx.browserKeys[e.code]) return;
      e.preventDefault();
      if (e.code === 'F11') {
        if (!e.repeat && Module.onFullScreenKey) Module.onFullScreenKey();
        return;
      }
      if (Kx.shiftBits[e.code]) {
        Kx.held[e.code] = true;
        return;
      }
      var usage = Kx.usages[e.code] || 0;
      var typed = e.key.length === 1 ? e.key.charCodeAt(0) : 0;
      var letter = /^[a-zA-Z]$/.test(e.key) ? e.key.toLowerCase().charCodeAt(0) : 0;
      var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (Kx.held.AltLeft ? 4 : 0) |
                      (e.getModifierState('NumLock') ? 8 : 0);
      Kx.events.push([3, usage, letter, modifiers, typed >= 32 && typed < 127 ? typed : 0]);
    },
    onKeyUp: function(e) {
      if (Kx.shiftBits[e.code]) delete Kx.held[e.code];
    },

    // IndexedDB keeps a file again only when its time stamp changed, and the stamps count whole
    // milliseconds, so a write in the millisecond of the copy before it would never be kept.
    // Every write is stamped later than the last copy taken.
    stampWritesAfterCopies: function() {
      var load = IDBFS.loadLocalEntry;
      IDBFS.loadLocalEntry = function(path, callback) {
        var node = FS.lookupPath(path).node;
        Kx.copiedUpTo = Math.max(Kx.copiedUpTo, Date.now(), node.timestamp || 0);
        return load(path, callback);
      };
      var restamp = function(node) {
        if (node.timestamp <= Kx.copiedUpTo) node.timestamp = Kx.copiedUpTo + 1;
      };
      var file = MEMFS.ops_table.file;
      var write = file.stream.write;
      file.stream.write = function(stream) {
        var written = write.apply(this, arguments);
        restamp(stream.node);
        return written;
      };
      var setattr = file.node.setattr;
      file.node.setattr = function(node) {
        setattr.apply(this, arguments);
        restamp(node);
      };
    },
    reportStorage: function() {
      if (Module.onStorage) Module.onStorage(Kx.storage);
    },
    // One copy runs at a time; a sync asked for meanwhile runs once it is done, and takes in
    // everything written until then.
    sync: function() {
      var storage = Kx.storage;
      if (storage.syncing) {
        storage.again = true;
        return;
      }
      storage.syncing = true;
      Kx.reportStorage();
      FS.syncfs(false, function(error) {
        storage.syncing = false;
        if (error) {
          storage.problem = String(error.message || error);
        } else {
          storage.problem = '';
          storage.synced++;
        }
        if (storage.again) {
          storage.again = false;
          Kx.sync();
        } else {
          Kx.reportStorage();
        }
      });
    },
  },

  kx_web_present__deps: ['$Kx'],
  kx_web_present: function(rgba, first, rows) {
    if (!Kx.context) return;
    var width = Kx.canvas.width;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, rows * width * 4);
    Kx.context.putImageData(new ImageData(bytes, width, rows), 0, first);
  },

  kx_web_next_event__deps: ['$Kx'],
  kx_web_next_event: function(fields) {
    var event = Kx.events.shift();
    if (!event) return 0;
    for (var i = 0; i < event.length; i++) HEAP32[(fields >> 2) + i] = event[i];
    return 1;
  },

  kx_web_pointer__deps: ['$Kx'],
  kx_web_pointer: function(xy) {
    Kx.polls++;
    HEAP32[xy >> 2] = Kx.pointer[0];
    HEAP32[(xy >> 2) + 1] = Kx.pointer[1];
  },

  kx_web_shift_state__deps: ['$Kx'],
  kx_web_shift_state: function() {
    var bits = 0;
    for (var code in Kx.held) bits |= Kx.shiftBits[code];
    return bits;
  },

  kx_web_next_request__deps: ['$Kx'],
  kx_web_next_request: function(name, size) {
    var request = Kx.requests.shift();
    if (!request) return 0;
    stringToUTF8(request[1], name, size);
    return request[0];
  },

  kx_web_offer_download__deps: ['$Kx'],
  kx_web_offer_download: function(path, request) {
    if (Module.onDownload) Module.onDownload(FS.readFile(UTF8ToString(path)), request);
  },

  kx_web_ended__deps: ['$Kx'],
  kx_web_ended: function(code) {
    Kx.ended = true;
    if (Module.onEnded) Module.onEnded(code);
  },

  kx_web_mount_storage__deps: ['$Kx'],
  kx_web_mount_storage: function(dir) {
    return Asyncify.handleSleep(function(wakeUp) {
      var path = UTF8ToString(dir);
      var settle = function(problem) {
        Kx.storage.kept = !problem;
        Kx.storage.problem = problem;
        Kx.reportStorage();
        wakeUp(problem ? 0 : 1);
      };
      try {
        FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        Kx.stampWritesAfterCopies();
      } catch (e) {
        settle(String(e.message || e));
        return;
      }
      FS.syncfs(true, function(error) { settle(error ? String(error.message || error) : ''); });
    });
  },

  kx_web_sync_storage__deps: ['$Kx'],
  kx_web_sync_storage: function() {
    Kx.sync();
  },
};

mergeInto(LibraryManager.library, LibraryKinetra);
