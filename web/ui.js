// The page's side of the web backend: the form's elements, the keys as Windows delivers them
// (a key-down with its virtual-key number, then its character, which the field's handler may
// drop or replace), the modal boxes, the save dialog and the canvas. Every event reaches the
// program through one queue, one after the other, as a modal box may keep an event waiting.
var WebUi = (function () {
  'use strict';

  var elements = {};
  var tabOrder = [];
  var labels = {};
  var queue = Promise.resolve();
  var formFont = { name: 'MS Sans Serif', points: 8 };
  var paintPending = {};
  var firstPaintDone = false;
  var started = false;

  // Stand-ins for the faces the form was designed in, all local to the browser's machine.
  var SansSerif = '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, Arial, "Liberation Sans", ' +
                  '"DejaVu Sans", sans-serif';
  var Shift = 1, Alt = 2, Ctrl = 4;

  function byId(id) { return document.getElementById(id); }
  var SvgNamespace = 'http://www.w3.org/2000/svg';
  // The element of a control that the page was built with, standing in its form already
  // (index.html holds the main form as the program builds it): the program takes it over.
  function adopted(name, tagName) {
    var element = byId(name);
    return element && element.tagName === tagName && clientOf(building).contains(element)
      ? element : null;
  }
  function adoptOrCreate(name, tagName) {
    return adopted(name, tagName.toUpperCase()) || document.createElement(tagName);
  }
  // A control's element goes last into its form, also one taken over, so that the page ends
  // as the program builds it (a focused element loses its focus on the way: the program's
  // start gives it back).
  function addToForm(element) { clientOf(building).appendChild(element); }
  // Form 0 is the page's window; every other form is a modal <dialog> of its own.
  var building = 0;
  function dialogOf(formId) { return byId('form-' + formId); }
  function clientOf(formId) { return formId === 0 ? byId('client') : byId('form-' + formId + '-client'); }
  function makeDialogForm(formId) {
    var dialog = document.createElement('dialog');
    dialog.id = 'form-' + formId;
    dialog.className = 'form';
    var caption = document.createElement('div');
    caption.className = 'dialog-caption';
    caption.id = 'form-' + formId + '-caption';
    dialog.setAttribute('aria-labelledby', caption.id);
    var client = document.createElement('div');
    client.className = 'client';
    client.id = 'form-' + formId + '-client';
    dialog.appendChild(caption);
    dialog.appendChild(client);
    // Escape is the form's cancel button, after the key's own events in the field; the
    // browser closes nothing by itself.
    dialog.addEventListener('cancel', function (event) { event.preventDefault(); });
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') {
        event.preventDefault();
        enqueue(function () { return call('WebEscape', formId); });
      } else if (event.key === 'Tab') {
        wrapTab(dialog, event);
      }
    });
    document.body.appendChild(dialog);
  }
  // Tab and Shift+Tab go round inside an open dialog: the page behind it is inert, and the
  // focus must not slip out to the browser while the dialog waits for its answer.
  function wrapTab(dialog, event) {
    var stops = Array.prototype.filter.call(
      dialog.querySelectorAll('button, input, select'),
      function (element) { return !element.disabled && element.getClientRects().length > 0; });
    if (stops.length === 0) { return; }
    var at = stops.indexOf(document.activeElement);
    var next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
    event.preventDefault();
    stops[next].focus();
    if (stops[next].tagName === 'INPUT') { stops[next].select(); }
  }
  function pixelsOfPoints(points) { return Math.round(points * 96 / 72); }
  function cssFont(name, points) {
    var family = name === 'MS Sans Serif' ? SansSerif : '"' + name + '", ' + SansSerif;
    return pixelsOfPoints(points) + 'px ' + family;
  }

  function call(name) {
    var args = Array.prototype.slice.call(arguments, 1);
    return Module.ccall(name, 'number', args.map(function () { return 'number'; }), args,
                        { async: true });
  }

  // ---- The texts kept for a reload --------------------------------------------------------

  // The field texts live as long as the browser's tab (sessionStorage): a reload finds them
  // again, another tab or a new visit starts with the form's own texts.
  var StoredFields = DrahtolinEarly.storedFields;
  var restored = [];
  // Read once, by the page's script before the program (index.html).
  var kept = DrahtolinEarly.kept;
  function keepFields() {
    var texts = {};
    Object.keys(elements).forEach(function (id) {
      if (elements[id].tagName === 'INPUT') { texts[elements[id].id] = elements[id].value; }
    });
    try {
      sessionStorage.setItem(StoredFields, JSON.stringify(texts));
    } catch (e) {
      // No storage for this page (private mode, full): the texts go with the page.
    }
  }
  // A field's text changed: the form hears of it, and the text is kept.
  function changed(id) {
    keepFields();
    return call('WebChanged', id);
  }

  // ---- The picked files kept for a reload -------------------------------------------------

  // The handles of the files picked in the browser's save dialog live as long as the tab, as
  // the texts do: kept in IndexedDB (the one storage that holds a handle) under an id of the
  // tab's own that only the tab's sessionStorage knows. A reload finds them again, another tab
  // or a new visit does not; entries that no start or pick touched for a week are removed.
  var HandleDatabase = 'drahtolin', HandleStore = 'picked-files', StoredTab = 'drahtolin-tab';
  var StaleAfter = 7 * 24 * 3600 * 1000;
  function tabId() {
    try {
      var id = sessionStorage.getItem(StoredTab);
      if (id === null) {
        id = Array.from(crypto.getRandomValues(new Uint8Array(16)), function (byte) {
          return byte.toString(16).padStart(2, '0');
        }).join('');
        sessionStorage.setItem(StoredTab, id);
      }
      return id;
    } catch (e) {
      return null;
    }
  }
  // Runs work(store, answer) in one transaction; resolves with what work answered.
  function withHandleStore(work) {
    return new Promise(function (resolve, reject) {
      var opening = indexedDB.open(HandleDatabase, 1);
      opening.onupgradeneeded = function () { opening.result.createObjectStore(HandleStore); };
      opening.onerror = function () { reject(opening.error); };
      opening.onsuccess = function () {
        var database = opening.result;
        var answered;
        var transaction = database.transaction(HandleStore, 'readwrite');
        transaction.oncomplete = function () { database.close(); resolve(answered); };
        transaction.onerror = transaction.onabort = function () {
          database.close();
          reject(transaction.error);
        };
        try {
          work(transaction.objectStore(HandleStore), function (value) { answered = value; });
        } catch (error) {
          transaction.abort();
        }
      };
    });
  }
  function restorePickedFiles() {
    var id = tabId();
    if (id === null || typeof indexedDB === 'undefined') { return Promise.resolve(); }
    return withHandleStore(function (store, answer) {
      var now = Date.now();
      store.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) { return; }
        if (cursor.key === id) {
          answer(cursor.value.files);
          cursor.update({ files: cursor.value.files, time: now });
        } else if (!(now - cursor.value.time < StaleAfter)) {
          cursor.delete();
        }
        cursor.continue();
      };
    }).then(function (files) {
      // A file picked meanwhile counts over the one kept.
      if (files) { Module.chosenFiles = Object.assign(files, Module.chosenFiles || {}); }
    }).catch(function () {
      // No storage for handles (private mode, blocked): a reload forgets the picked files.
    });
  }
  // The file writer waits for it before it looks for a picked file.
  Module.chosenFilesRestored = restorePickedFiles();
  function keepPickedFiles() {
    var id = tabId();
    if (id === null || typeof indexedDB === 'undefined') { return Promise.resolve(); }
    var files = {};
    Object.keys(Module.chosenFiles || {}).forEach(function (name) {
      var handle = Module.chosenFiles[name];
      if (typeof FileSystemHandle !== 'undefined' && handle instanceof FileSystemHandle) {
        files[name] = handle;
      }
    });
    return withHandleStore(function (store) { store.put({ files: files, time: Date.now() }, id); })
      .catch(function () {});
  }

  // Runs task after every event before it has been handled.
  function enqueue(task) {
    queue = queue.then(task).catch(function (error) { console.error(error); });
    return queue;
  }

  // ---- Keys ------------------------------------------------------------------------------

  // The keys by the browser's names of their places (KeyboardEvent.code), in the numbers of
  // the control layer's table (controls/VirtualKeys.h, as VirtualKeys at build time).
  var K = VirtualKeys;
  var CodeKeys = {
    Backspace: K.Back, Tab: K.Tab, Enter: K.Return, NumpadEnter: K.Return, ShiftLeft: K.Shift,
    ShiftRight: K.Shift, ControlLeft: K.Control, ControlRight: K.Control, AltLeft: K.Menu,
    AltRight: K.Menu, Pause: K.Pause, CapsLock: K.CapsLock, Escape: K.Escape, Space: K.Space,
    PageUp: K.PageUp, PageDown: K.PageDown, End: K.End, Home: K.Home, ArrowLeft: K.Left,
    ArrowUp: K.Up, ArrowRight: K.Right, ArrowDown: K.Down, PrintScreen: K.PrintScreen,
    Insert: K.Insert, Delete: K.Delete, MetaLeft: K.LeftWindows, MetaRight: K.RightWindows,
    ContextMenu: K.Apps, NumpadMultiply: K.Multiply, NumpadAdd: K.Add,
    NumpadSubtract: K.Subtract, NumpadDecimal: K.Decimal, NumpadComma: K.Decimal,
    NumpadDivide: K.Divide, NumLock: K.NumLock, ScrollLock: K.ScrollLock, Semicolon: K.Oem1,
    Equal: K.OemPlus, Comma: K.OemComma, Minus: K.OemMinus, Period: K.OemPeriod, Slash: K.Oem2,
    Backquote: K.Oem3, BracketLeft: K.Oem4, Backslash: K.Oem5, BracketRight: K.Oem6,
    Quote: K.Oem7, IntlBackslash: K.Oem102
  };
  // The punctuation keys' numbers follow the character the layout puts on them.
  var CharacterKeys = { ',': K.OemComma, '.': K.OemPeriod, '-': K.OemMinus, '+': K.OemPlus };

  // The Windows virtual-key number of a key event.
  function virtualKeyOf(event) {
    var code = event.code || '';
    var key = event.key || '';
    var match;
    if (/^Numpad[0-9]$/.test(code)) {
      // Without Num Lock the keypad's digits are the cursor keys.
      return /^[0-9]$/.test(key) ? K.Numpad0 + Number(code.charAt(6)) : (CodeKeys[keypadCursor(key)] || 0);
    }
    if ((match = /^Digit([0-9])$/.exec(code))) { return K.Key0 + Number(match[1]); }
    if ((match = /^F([0-9]+)$/.exec(code)) && Number(match[1]) >= 1 && Number(match[1]) <= 24) {
      return K.F1 + Number(match[1]) - 1;
    }
    if (/^[a-zA-Z]$/.test(key)) { return letterKey(key.toUpperCase()); }
    if (!code.startsWith('Numpad') && CharacterKeys[key] !== undefined) {
      return CharacterKeys[key];
    }
    if ((match = /^Key([A-Z])$/.exec(code))) { return letterKey(match[1]); }
    return CodeKeys[code] || 0;
  }
  function keypadCursor(key) {
    return { Home: 'Home', End: 'End', PageUp: 'PageUp', PageDown: 'PageDown',
             ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight', ArrowUp: 'ArrowUp',
             ArrowDown: 'ArrowDown', Insert: 'Insert', Delete: 'Delete' }[key];
  }
  function shiftOf(event) {
    return (event.shiftKey ? Shift : 0) | (event.altKey ? Alt : 0) | (event.ctrlKey ? Ctrl : 0);
  }
  function onePrintable(key) {
    return typeof key === 'string' && Array.from(key).length === 1 && key.codePointAt(0) >= 0x20;
  }

  // The Ctrl combinations a Windows edit field acts on (select all, copy, cut, paste, undo)
  // reach the field's handler as characters. Every other Ctrl, Alt or Meta combination is the
  // browser's, after its key-down: DrahtolinEarly.browserCombination, which the page asks
  // before the program runs too.
  function letterKey(letter) { return K.KeyA + letter.charCodeAt(0) - 0x41; }
  function isLetterKey(key) { return key >= letterKey('A') && key <= letterKey('Z'); }

  // The characters Windows delivers for a key-down, as code points; null where the key
  // delivers none.
  function charactersOf(event) {
    var ctrlOnly = event.ctrlKey && !event.altKey;
    var altOnly = event.altKey && !event.ctrlKey;
    if (event.metaKey || altOnly) { return null; }
    switch (event.key) {
      case 'Backspace': return [ctrlOnly ? 0x7F : 0x08];
      case 'Enter': return [ctrlOnly ? 0x0A : 0x0D];
      case 'Escape': return [0x1B];
    }
    if (ctrlOnly) {
      var vk = virtualKeyOf(event);
      // Ctrl with a letter: the control character of that letter, 1 for A.
      return isLetterKey(vk) ? [vk - K.KeyA + 1] : null;
    }
    return onePrintable(event.key) ? [event.key.codePointAt(0)] : null;
  }

  // What the program asks of the clipboard for a character (TClipboardRequest,
  // controls/EditText.h). The clipboard is the browser's and answers later, so the page asks
  // it and hands the program what it got.
  var ClipboardCopy = 1, ClipboardCut = 2, ClipboardPaste = 3;

  // A character to the field: its handler judges it, and the program edits the field with
  // what passed.
  async function deliver(id, input, character) {
    var request = await call('WebKeyPress', id, character);
    if (request === ClipboardCopy || request === ClipboardCut) {
      try {
        await navigator.clipboard.writeText(input.value.slice(input.selectionStart, input.selectionEnd));
        if (request === ClipboardCut) { await call('WebCut', id); }
      } catch (e) {
        // No access to the clipboard: nothing is copied, nothing cut.
      }
    } else if (request === ClipboardPaste) {
      var text;
      try {
        text = await navigator.clipboard.readText();
      } catch (e) {
        // No access to the clipboard: nothing to paste.
        return;
      }
      var pointer = WebUi.newCString(text);
      try {
        await call('WebPaste', id, pointer);
      } finally {
        _free(pointer);
      }
    }
  }

  // A key-down, then each character through the field's handler. A key without characters
  // (Delete) is edited by the program after its key-down.
  async function keystroke(id, input, key, shift, characters) {
    await call('WebKeyDown', id, key, shift, characters === null ? 1 : 0);
    for (var i = 0; characters !== null && i < characters.length; ++i) {
      await deliver(id, input, characters[i]);
    }
  }
  // Characters that come without a key-down (an input method, a dead key's composition,
  // another program).
  async function characters(id, input, text) {
    var points = Array.from(text);
    for (var i = 0; i < points.length; ++i) {
      await deliver(id, input, points[i].codePointAt(0));
    }
  }

  // Between the page's UTF-16 offsets and the program's code points.
  function codePointsBefore(text, offset) { return Array.from(text.slice(0, offset)).length; }
  function offsetOf(text, codePoints) {
    return Array.from(text).slice(0, codePoints).join('').length;
  }

  var Navigation = {};
  [K.PageUp, K.PageDown, K.End, K.Home, K.Left, K.Up, K.Right, K.Down].forEach(function (key) {
    Navigation[key] = 1;
  });

  // A key-down in a field, also one that waited for the program.
  function editKeyDown(id, input, event) {
    if (event.isComposing || event.keyCode === 229) { return; }
    // Tab is the browser's: the elements stand in the page in the form's tab order.
    if (event.key === 'Tab') { return; }
    var key = virtualKeyOf(event);
    var shift = shiftOf(event);
    if (event.key === 'Dead' || DrahtolinEarly.browserCombination(event)) {
      // The handler hears the key go down; the browser does the rest (a dead key composes
      // its character, which arrives at the composition's end).
      enqueue(function () { return call('WebKeyDown', id, key, shift, 0); });
      return;
    }
    var typed = charactersOf(event);
    if (Navigation[key] && typed === null) {
      // The caret moves at once; the handler hears of the key after the events before it.
      enqueue(function () { return call('WebKeyDown', id, key, shift, 0); });
      return;
    }
    if (typed === null && key !== K.Delete) {
      enqueue(function () { return call('WebKeyDown', id, key, shift, 0); });
      return;
    }
    event.preventDefault();
    enqueue(function () { return keystroke(id, input, key, shift, typed); });
  }

  function listenToEdit(id, input) {
    var composingFrom = null;
    input.addEventListener('keydown', function (event) { editKeyDown(id, input, event); });
    input.addEventListener('beforeinput', function (event) {
      if (event.inputType === 'insertText' && event.data) {
        event.preventDefault();
        var text = event.data;
        enqueue(function () { return characters(id, input, text); });
      }
    });
    input.addEventListener('compositionstart', function () {
      composingFrom = { value: input.value, start: input.selectionStart, end: input.selectionEnd };
    });
    input.addEventListener('compositionend', function (event) {
      var from = composingFrom;
      composingFrom = null;
      var text = event.data || '';
      enqueue(function () {
        if (from !== null) {
          input.value = from.value;
          input.setSelectionRange(from.start, from.end);
        }
        return characters(id, input, text);
      });
    });
    // What no key typed: the context menu's paste, a drop. No handler filters it.
    input.addEventListener('input', function (event) {
      if (event.isComposing || composingFrom !== null) { return; }
      enqueue(function () { return changed(id); });
    });
  }

  // ---- Painting --------------------------------------------------------------------------

  var painting = null;

  function fitCanvas(canvas) {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.round(canvas.designWidth * ratio);
    var height = Math.round(canvas.designHeight * ratio);
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    return ratio;
  }

  // A new device pixel ratio (another screen, the browser's zoom): every box is drawn again
  // at it.
  function watchPixelRatio() {
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function onChange() {
      query.removeEventListener('change', onChange);
      Object.keys(elements).forEach(function (id) {
        if (elements[id].tagName === 'CANVAS') { WebUi.invalidate(Number(id)); }
      });
      watchPixelRatio();
    });
  }
  watchPixelRatio();

  function colour(red, green, blue) { return 'rgb(' + red + ',' + green + ',' + blue + ')'; }

  // Under forced colours (a high-contrast theme) the drawing takes the theme's two: its white
  // fills (the panel, the ground under labels) the ground, every line, face and text the text.
  var forcedColours = matchMedia('(forced-colors: active)');
  forcedColours.addEventListener('change', function () {
    Object.keys(elements).forEach(function (id) {
      if (elements[id].tagName === 'CANVAS') { WebUi.invalidate(Number(id)); }
    });
  });
  function ink(red, green, blue) { return forcedColours.matches ? 'CanvasText' : colour(red, green, blue); }
  function fill(red, green, blue) {
    if (!forcedColours.matches) { return colour(red, green, blue); }
    return red === 255 && green === 255 && blue === 255 ? 'Canvas' : 'CanvasText';
  }

  var canvasApi = {
    setPen: function (red, green, blue, width) {
      painting.strokeStyle = ink(red, green, blue);
      painting.lineWidth = width;
    },
    setBrush: function (red, green, blue) { painting.fillStyle = fill(red, green, blue); },
    setFont: function (name, points, red, green, blue) {
      painting.font = cssFont(name, points);
      painting.textColour = ink(red, green, blue);
    },
    fillRect: function (left, top, right, bottom) {
      painting.fillRect(left, top, right - left, bottom - top);
    },
    path: function (xy, closed) {
      painting.beginPath();
      for (var i = 0; i < xy.length; i += 2) {
        if (i === 0) { painting.moveTo(xy[i], xy[i + 1]); } else { painting.lineTo(xy[i], xy[i + 1]); }
      }
      if (closed) {
        painting.closePath();
        painting.fill();
      }
      painting.stroke();
    },
    textOut: function (left, top, text) {
      var fill = painting.fillStyle;
      painting.fillStyle = painting.textColour;
      painting.textBaseline = 'alphabetic';
      painting.fillText(text, left, top + painting.measureText('Hg').fontBoundingBoxAscent);
      painting.fillStyle = fill;
    },
    textWidth: function (text) { return painting.measureText(text).width; },
    textHeight: function () {
      var metrics = painting.measureText('Hg');
      return metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    }
  };

  function paint(id) {
    paintPending[id] = false;
    if (!elements[id]) { return Promise.resolve(); }
    return call('WebPaint', id).then(function () {
      if (!firstPaintDone) {
        firstPaintDone = true;
        performance.mark('drahtolin-first-paint');
        document.documentElement.dataset.painted = 'true';
      }
    });
  }

  // ---- Modal boxes -----------------------------------------------------------------------

  // Shows a modal dialog; answers what close() was given, then gives the focus back.
  function runModal(dialog, focusFirst) {
    var focused = document.activeElement;
    return new Promise(function (resolve) {
      dialog.addEventListener('close', function onClose() {
        dialog.removeEventListener('close', onClose);
        // The close event comes a task after the box has gone and the browser has given the
        // focus back itself: a focus the user has moved on since (a click, a Tab) stays.
        var now = document.activeElement;
        var moved = now && now !== document.body && !dialog.contains(now) && now !== focused;
        if (!moved && focused && focused.focus && byId('client').contains(focused)) {
          focused.focus();
        } else if (!moved && tabOrder.length > 0) {
          elements[tabOrder[0]].focus();
        }
        resolve(dialog.returnValue);
      });
      dialog.returnValue = '';
      dialog.showModal();
      focusFirst.focus();
      if (focusFirst.tagName === 'INPUT') { focusFirst.select(); }
    });
  }

  // Where the browser lets the page write a file the user picks (the File System Access API),
  // its own save dialog asks for a real file, which "Erstelle!" then replaces: the handle
  // waits in Module.chosenFiles under the name the field gets, for the file writer to find.
  // Answers the name, null when the user cancelled, undefined when there is no such dialog
  // (or the browser refused to show it): then the page's own dialog asks, for a download.
  // types: [label, pattern] of each file type, the first the default.
  async function pickFile(types, fileName) {
    if (typeof window.showSaveFilePicker !== 'function') { return undefined; }
    var accepted = types.map(function (entry) {
      var extensions = entry[1].split(';').map(function (pattern) {
        return pattern.trim().replace(/^\*/, '');
      }).filter(function (extension) { return /^\.[^.*?]+$/.test(extension); });
      return { description: entry[0], accept: { 'application/octet-stream': extensions } };
    }).filter(function (type) { return type.accept['application/octet-stream'].length > 0; });
    var options = { excludeAcceptAllOption: accepted.length > 0 };
    if (accepted.length > 0) { options.types = accepted; }
    var suggested = fileName.split(/[\\/]/).pop();
    if (suggested !== '') { options.suggestedName = suggested; }
    var handle;
    try {
      handle = await window.showSaveFilePicker(options);
    } catch (error) {
      if (error && error.name === 'AbortError') { return null; }
      return undefined;
    }
    Module.chosenFiles = Module.chosenFiles || {};
    Module.chosenFiles[handle.name] = handle;
    await keepPickedFiles();
    return handle.name;
  }

  var pendingNews = null;
  // Old news must not outlive what came after it: a box, a dialog, a new run.
  function clearNews() {
    if (pendingNews !== null) {
      clearTimeout(pendingNews);
      pendingNews = null;
    }
    byId('news').textContent = '';
  }

  // The keys typed into the page's form before the program ran (index.html kept them), each
  // through the field's handler as if typed now, in their order; the focus where the user
  // left it. Tab between them focused the next field, its text selected.
  var waiting = null;
  function takeWaitingKeys() {
    var left = waiting || { keys: [], field: null };
    waiting = null;
    var focused = left.field !== null ? byId(left.field.id) : null;
    function idOf(element) {
      return Object.keys(elements).find(function (id) { return elements[id] === element; });
    }
    var entered = null;
    function enter(input) {
      if (entered === input) { return; }
      var first = entered === null;
      entered = input;
      input.focus();
      if (first && input === focused) {
        input.setSelectionRange(left.field.start, left.field.end, left.field.direction);
      } else {
        input.select();
      }
    }
    left.keys.forEach(function (entry) {
      var input = byId(entry.field);
      var id = input ? idOf(input) : undefined;
      if (id === undefined) { return; }
      id = Number(id);
      enqueue(function () { enter(input); });
      if (entry.text !== undefined) {
        enqueue(function () { return characters(id, input, entry.text); });
        return;
      }
      // The handler queues the key's own tasks, behind the entering.
      editKeyDown(id, input, Object.assign({ isComposing: false, preventDefault: function () {} },
                                           entry));
    });
    if (focused !== null) { enqueue(function () { enter(focused); }); }
  }
  // ---- Public ----------------------------------------------------------------------------

  return {
    canvas: canvasApi,
    keepFields: keepFields,
    wrapTab: wrapTab,

    newCString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      return pointer;
    },

    // The controls created from now on go into this form.
    buildForm: function (formId) {
      building = formId;
      if (formId !== 0 && !dialogOf(formId)) { makeDialogForm(formId); }
    },
    sizeForm: function (formId, width, height) {
      var client = clientOf(formId);
      client.style.width = width + 'px';
      client.style.height = height + 'px';
    },
    setFormCaption: function (formId, caption) {
      if (formId !== 0) {
        byId('form-' + formId + '-caption').textContent = caption;
        return;
      }
      byId('caption').textContent = caption;
      document.title = caption;
    },
    setFormFont: function (formId, name, points) {
      if (formId === 0) { formFont = { name: name, points: points }; }
      clientOf(formId).style.font = cssFont(name, points);
    },
    showModalForm: function (formId) {
      clearNews();
      dialogOf(formId).showModal();
    },
    // The focus goes back where it was in the window, as after a box.
    hideForm: function (formId) {
      var dialog = dialogOf(formId);
      if (dialog.open) { dialog.close(); }
    },
    destroyDialogForm: function (formId) {
      var dialog = dialogOf(formId);
      if (dialog) { dialog.remove(); }
    },
    showForm: function () {
      byId('window').hidden = false;
      DrahtolinEarly.fit();
      addEventListener('resize', DrahtolinEarly.fit);
    },

    createEdit: function (id, name, left, top, width, height, text) {
      var input = adoptOrCreate(name, 'input');
      input.type = 'text';
      input.className = 'edit';
      input.id = name;
      input.spellcheck = false;
      input.autocomplete = 'off';
      // The form's own text stands in the page as well: a page built with the form shows it
      // before the program runs.
      input.defaultValue = text;
      input.value = text;
      if (typeof kept[name] === 'string' && kept[name] !== text) {
        input.value = kept[name];
        restored.push(id);
      }
      place(input, left, top, width, height);
      addToForm(input);
      elements[id] = input;
      listenToEdit(id, input);
    },
    editText: function (id) { return elements[id].value; },
    setEditText: function (id, text) {
      elements[id].value = text;
      keepFields();
    },
    // The text and the selection, from its anchor to the caret, in code points.
    // A lone surrogate (no character, so no UTF-8) counts as the U+FFFD it becomes there.
    editState: function (id) {
      var input = elements[id];
      var text = typeof input.value.toWellFormed === 'function' ? input.value.toWellFormed() : input.value;
      var start = codePointsBefore(text, input.selectionStart);
      var end = codePointsBefore(text, input.selectionEnd);
      var backward = input.selectionDirection === 'backward';
      return { text: text, anchor: backward ? end : start, caret: backward ? start : end };
    },
    setEditState: function (id, text, anchor, caret) {
      var input = elements[id];
      if (input.value !== text) { input.value = text; }
      var from = offsetOf(text, anchor);
      var to = offsetOf(text, caret);
      input.setSelectionRange(Math.min(from, to), Math.max(from, to), to < from ? 'backward' : 'forward');
      keepFields();
    },
    focus: function (id) { elements[id].focus(); },
    focused: function (id) { return document.activeElement === elements[id]; },
    selectAll: function (id) { elements[id].select(); },
    useDecimalKeyboard: function (id) { elements[id].inputMode = 'decimal'; },

    createButton: function (id, name, left, top, width, height, caption) {
      var button = adoptOrCreate(name, 'button');
      button.type = 'button';
      button.className = 'button';
      button.id = name;
      button.textContent = caption;
      place(button, left, top, width, height);
      button.addEventListener('click', function () {
        // A click starts a run or opens a dialog: what was said before is old news.
        clearNews();
        enqueue(function () { return call('WebClick', id); });
      });
      addToForm(button);
      elements[id] = button;
    },

    createLabel: function (id, name, left, top, caption, fontName, points) {
      var label = labels[id];
      if (!label) {
        label = adoptOrCreate(name, 'div');
        label.className = 'label';
        label.id = name;
        addToForm(label);
        labels[id] = label;
      }
      label.style.left = left + 'px';
      label.style.top = top + 'px';
      label.style.font = cssFont(fontName, points);
      label.style.width = '';
      label.style.height = '';
      label.fontName = fontName;
      label.points = points;
      label.textContent = caption;
      // A caption only shows what the fields' own names say to a screen reader; read out
      // again beside them it would name no control.
      label.setAttribute('aria-hidden', 'true');
      label.placed = false;
    },
    // One word where the designed font puts it, squeezed or stretched to the designed width
    // by the browser itself (an SVG text's textLength): no script measures a word, and a page
    // built with the form has its words in place before the program runs. A label's words
    // share one picture: fewer elements for the browser to lay out at start.
    addLabelWord: function (id, left, width, height, ascent, word) {
      var label = labels[id];
      if (!label.placed) {
        label.placed = true;
        label.placedWidth = 0;
        label.textContent = '';
        label.style.height = height + 'px';
        label.words = document.createElementNS(SvgNamespace, 'svg');
        label.words.setAttribute('class', 'words');
        label.words.setAttribute('aria-hidden', 'true');
        label.words.setAttribute('height', String(height));
        label.appendChild(label.words);
      }
      var text = document.createElementNS(SvgNamespace, 'text');
      text.setAttribute('x', String(left));
      text.setAttribute('y', String(ascent));
      if (width > 0) {
        text.setAttribute('textLength', String(width));
        text.setAttribute('lengthAdjust', 'spacingAndGlyphs');
      }
      text.textContent = word;
      label.words.appendChild(text);
      // The words stand absolutely: the label is as wide as its last word reaches. Kept
      // here, so that no word makes the browser lay out the page to tell it.
      label.placedWidth = Math.max(label.placedWidth, left + width);
      label.style.width = label.placedWidth + 'px';
      label.words.setAttribute('width', String(label.placedWidth));
    },
    labelSize: function (id) {
      return { width: labels[id].offsetWidth, height: labels[id].offsetHeight };
    },

    createPaintBox: function (id, name, left, top, width, height) {
      var canvas = adoptOrCreate(name, 'canvas');
      canvas.className = 'paintbox';
      canvas.id = name;
      canvas.designWidth = width;
      canvas.designHeight = height;
      place(canvas, left, top, width, height);
      fitCanvas(canvas);
      addToForm(canvas);
      elements[id] = canvas;
    },
    invalidate: function (id) {
      if (paintPending[id]) { return; }
      paintPending[id] = true;
      requestAnimationFrame(function () { enqueue(function () { return paint(id); }); });
    },
    beginPaint: function (id) {
      var canvas = elements[id];
      var ratio = fitCanvas(canvas);
      painting = canvas.getContext('2d');
      painting.setTransform(1, 0, 0, 1, 0, 0);
      painting.clearRect(0, 0, canvas.width, canvas.height);
      painting.setTransform(ratio, 0, 0, ratio, 0, 0);
    },

    // The name a screen reader gives the control, and its description, kept in a hidden
    // element the control points to. A drawing is a picture to the reader.
    setAccessibleText: function (id, name, description) {
      var element = elements[id];
      if (element.tagName === 'CANVAS') { element.setAttribute('role', 'img'); }
      element.setAttribute('aria-label', name);
      var described = byId('description-' + id);
      if (!described) {
        described = document.createElement('span');
        described.id = 'description-' + id;
        byId('descriptions').appendChild(described);
        element.setAttribute('aria-describedby', described.id);
      }
      described.textContent = description;
    },
    // News for the screen reader, shown nowhere: the live region is seen by no one. The same
    // news twice is told twice: the region is emptied first, and filled a moment later.
    announce: function (text) {
      clearNews();
      pendingNews = setTimeout(function () {
        pendingNews = null;
        byId('news').textContent = text;
      }, 100);
    },

    // The page's own order is the tab order: each control is moved behind the one before it
    // (their places are absolute, so nothing moves on the screen), and Tab, Shift+Tab and a
    // screen reader's reading order follow it without a tabindex.
    setTabOrder: function (formId, ids) {
      if (formId === 0) { tabOrder = ids; }
      var client = clientOf(formId);
      ids.forEach(function (id) { client.appendChild(elements[id]); });
    },

    showBox: function (caption, text, error) {
      clearNews();
      var dialog = byId('box');
      byId('box-caption').textContent = caption;
      byId('box-text').textContent = text;
      // The sign is an <svg>, which knows no hidden attribute: it is taken out of the
      // page (and of the accessibility tree) by the box's class.
      dialog.className = error ? 'box error' : 'box';
      // Read out after the caption: an error says so first, as its stop sign shows it.
      dialog.setAttribute('aria-describedby', error ? 'box-stop box-text' : 'box-text');
      return runModal(dialog, byId('box-ok'));
    },
    // moreFilters: the further file types, lines of label TAB pattern.
    saveDialog: async function (filterLabel, filterPattern, defaultExt, fileName, moreFilters) {
      clearNews();
      var types = [[filterLabel, filterPattern]].concat((moreFilters || '').split('\n')
        .filter(function (line) { return line !== ''; })
        .map(function (line) { return line.split('\t'); }));
      var picked = await pickFile(types, fileName);
      if (picked !== undefined) { return picked; }
      var dialog = byId('save');
      var name = byId('save-name');
      var type = byId('save-type');
      type.textContent = '';
      types.forEach(function (entry) {
        var option = document.createElement('option');
        option.textContent = entry[0];
        option.value = entry[1];
        type.appendChild(option);
      });
      name.value = fileName;
      var answer = await runModal(dialog, name);
      if (answer !== 'save' || name.value === '') { return null; }
      var chosen = name.value;
      // A name without an extension gets the chosen type's, as Windows' dialog adds it.
      var base = chosen.split(/[\\/]/).pop();
      var extension = type.selectedIndex > 0 ? type.value.replace(/^\*\./, '') : defaultExt;
      if (extension !== '' && base.indexOf('.') < 0) { chosen += '.' + extension; }
      return chosen;
    },

    // Resolves once every event so far has been handled and every box asked for is drawn.
    settled: async function () {
      for (;;) {
        await new Promise(function (resolve) { requestAnimationFrame(resolve); });
        await queue;
        if (!Object.keys(paintPending).some(function (id) { return paintPending[id]; })) {
          return;
        }
      }
    },

    // The form is gone (the behaviour suite makes one for each of its tests): its elements
    // leave the page, and the next form starts afresh.
    destroyForm: function () {
      Array.prototype.forEach.call(document.querySelectorAll('dialog.form'), function (dialog) {
        dialog.remove();
      });
      building = 0;
      byId('client').textContent = '';
      byId('descriptions').textContent = '';
      elements = {};
      labels = {};
      paintPending = {};
      tabOrder = [];
      clearNews();
    },

    // Once the form is made: it hears of each text a reload brought back, as of a paste, and
    // of the keys typed before it ran.
    formCreated: function () {
      started = true;
      restored.splice(0).forEach(function (id) { enqueue(function () { return changed(id); }); });
      takeWaitingKeys();
    },
    started: function () { return started; },
    // Just before the program runs: from then on its own listeners hear the keys.
    takeOver: function () { waiting = DrahtolinEarly.takeOver(); },

    // The settings notice, after the events before it.
    settingsChanged: function () {
      enqueue(function () { return call('WebSettingsChanged'); });
    }
  };

  function place(element, left, top, width, height) {
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = width + 'px';
    element.style.height = height + 'px';
  }
})();

Module.preRun = [].concat(Module.preRun || [], function () { WebUi.takeOver(); });
// The form is made in main: then the texts a reload brought back are told to it.
Module.postRun = [].concat(Module.postRun || [], function () { WebUi.formCreated(); });

(function () {
  'use strict';
  // Enter and Escape close the boxes; the save dialog saves on Enter in its name field.
  function wire() {
    document.getElementById('box-ok').addEventListener('click', function () {
      document.getElementById('box').close('ok');
    });
    document.getElementById('save-ok').addEventListener('click', function () {
      document.getElementById('save').close('save');
    });
    document.getElementById('save-cancel').addEventListener('click', function () {
      document.getElementById('save').close('cancel');
    });
    document.getElementById('save-name').addEventListener('keydown', function (event) {
      if (event.key === 'Enter') {
        event.preventDefault();
        document.getElementById('save').close('save');
      }
    });
    // Tab and Shift+Tab go round inside an open box as inside a form's dialog.
    ['box', 'save'].forEach(function (name) {
      var dialog = document.getElementById(name);
      dialog.addEventListener('keydown', function (event) {
        if (event.key === 'Tab') { WebUi.wrapTab(dialog, event); }
      });
    });
    // The settings notice: the separator is read again.
    window.addEventListener('languagechange', WebUi.settingsChanged);
    window.addEventListener('pagehide', function () { WebUi.keepFields(); });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wire);
  } else {
    wire();
  }
})();
