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

  // Stand-ins for the faces the form was designed in, all local to the browser's machine.
  var SansSerif = '"MS Sans Serif", "Microsoft Sans Serif", Tahoma, Arial, "Liberation Sans", ' +
                  '"DejaVu Sans", sans-serif';
  var Shift = 1, Alt = 2, Ctrl = 4;

  function byId(id) { return document.getElementById(id); }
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

  // Runs task after every event before it has been handled.
  function enqueue(task) {
    queue = queue.then(task).catch(function (error) { console.error(error); });
    return queue;
  }

  // ---- Keys ------------------------------------------------------------------------------

  var CodeKeys = {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, ShiftLeft: 0x10,
    ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
    Pause: 0x13, CapsLock: 0x14, Escape: 0x1B, Space: 0x20, PageUp: 0x21, PageDown: 0x22,
    End: 0x23, Home: 0x24, ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
    PrintScreen: 0x2C, Insert: 0x2D, Delete: 0x2E, MetaLeft: 0x5B, MetaRight: 0x5C,
    ContextMenu: 0x5D, NumpadMultiply: 0x6A, NumpadAdd: 0x6B, NumpadSubtract: 0x6D,
    NumpadDecimal: 0x6E, NumpadComma: 0x6E, NumpadDivide: 0x6F, NumLock: 0x90,
    ScrollLock: 0x91, Semicolon: 0xBA, Equal: 0xBB, Comma: 0xBC, Minus: 0xBD, Period: 0xBE,
    Slash: 0xBF, Backquote: 0xC0, BracketLeft: 0xDB, Backslash: 0xDC, BracketRight: 0xDD,
    Quote: 0xDE, IntlBackslash: 0xE2
  };
  // The punctuation keys' numbers follow the character the layout puts on them.
  var CharacterKeys = { ',': 0xBC, '.': 0xBE, '-': 0xBD, '+': 0xBB };

  // The Windows virtual-key number of a key event.
  function virtualKeyOf(event) {
    var code = event.code || '';
    var key = event.key || '';
    var match;
    if (/^Numpad[0-9]$/.test(code)) {
      // Without Num Lock the keypad's digits are the cursor keys.
      return /^[0-9]$/.test(key) ? 0x60 + Number(code.charAt(6)) : (CodeKeys[keypadCursor(key)] || 0);
    }
    if ((match = /^Digit([0-9])$/.exec(code))) { return 0x30 + Number(match[1]); }
    if ((match = /^F([0-9]+)$/.exec(code)) && Number(match[1]) <= 24) {
      return 0x6F + Number(match[1]);
    }
    if (/^[a-zA-Z]$/.test(key)) { return key.toUpperCase().charCodeAt(0); }
    if (!code.startsWith('Numpad') && CharacterKeys[key] !== undefined) {
      return CharacterKeys[key];
    }
    if ((match = /^Key([A-Z])$/.exec(code))) { return match[1].charCodeAt(0); }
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
      return vk >= 0x41 && vk <= 0x5A ? [vk - 0x40] : null;
    }
    return onePrintable(event.key) ? [event.key.codePointAt(0)] : null;
  }

  function replaceSelection(input, text) {
    input.setRangeText(text, input.selectionStart, input.selectionEnd, 'end');
  }

  // What the field does with a character that passed its handler.
  async function receive(input, character) {
    switch (character) {
      case 0x08:
        if (input.selectionStart === input.selectionEnd && input.selectionStart > 0) {
          var before = Array.from(input.value.slice(0, input.selectionStart));
          var cut = before.pop().length;
          input.setRangeText('', input.selectionStart - cut, input.selectionStart, 'end');
        } else {
          replaceSelection(input, '');
        }
        return;
      case 0x01:
        input.select();
        return;
      case 0x03:
      case 0x18:
        await copySelection(input, character === 0x18);
        return;
      case 0x16:
        await pasteClipboard(input);
        return;
    }
    if (character < 0x20 || character === 0x7F) { return; }
    replaceSelection(input, String.fromCodePoint(character));
  }
  async function copySelection(input, cut) {
    var text = input.value.slice(input.selectionStart, input.selectionEnd);
    try {
      if (text !== '') { await navigator.clipboard.writeText(text); }
      if (cut) { replaceSelection(input, ''); }
    } catch (e) {
      // No access to the clipboard: nothing is copied, nothing cut.
    }
  }
  async function pasteClipboard(input) {
    try {
      replaceSelection(input, await navigator.clipboard.readText());
    } catch (e) {
      // No access to the clipboard: nothing to paste.
    }
  }

  // A key-down, then each character through the field's handler.
  async function keystroke(id, input, key, shift, characters) {
    var before = input.value;
    var remaining = await call('WebKeyDown', id, key, shift);
    if (characters === null) {
      if (remaining === 0x2E) { deleteForward(input); }
    } else {
      for (var i = 0; i < characters.length; ++i) {
        var passed = await call('WebKeyPress', id, characters[i]);
        if (passed !== 0) { await receive(input, passed); }
      }
    }
    if (input.value !== before) { await call('WebChanged', id); }
  }
  // Characters that come without a key-down (an input method, a dead key's composition,
  // another program).
  async function characters(id, input, text) {
    var before = input.value;
    var points = Array.from(text);
    for (var i = 0; i < points.length; ++i) {
      var passed = await call('WebKeyPress', id, points[i].codePointAt(0));
      if (passed !== 0) { await receive(input, passed); }
    }
    if (input.value !== before) { await call('WebChanged', id); }
  }
  function deleteForward(input) {
    if (input.selectionStart === input.selectionEnd) {
      var after = Array.from(input.value.slice(input.selectionEnd));
      if (after.length === 0) { return; }
      input.setRangeText('', input.selectionStart, input.selectionStart + after[0].length, 'end');
    } else {
      replaceSelection(input, '');
    }
  }

  var Navigation = { 0x21: 1, 0x22: 1, 0x23: 1, 0x24: 1, 0x25: 1, 0x26: 1, 0x27: 1, 0x28: 1 };

  function listenToEdit(id, input) {
    var composingFrom = null;
    input.addEventListener('keydown', function (event) {
      if (event.isComposing || event.keyCode === 229) { return; }
      if (event.key === 'Tab') {
        event.preventDefault();
        enqueue(function () { moveFocus(id, event.shiftKey); });
        return;
      }
      var key = virtualKeyOf(event);
      var shift = shiftOf(event);
      if (event.key === 'Dead') {
        // The browser composes the character; it arrives at the composition's end.
        enqueue(function () { return call('WebKeyDown', id, key, shift); });
        return;
      }
      var typed = charactersOf(event);
      if (Navigation[key] && typed === null) {
        // The caret moves at once; the handler hears of the key after the events before it.
        enqueue(function () { return call('WebKeyDown', id, key, shift); });
        return;
      }
      if (typed === null && key !== 0x2E) {
        enqueue(function () { return call('WebKeyDown', id, key, shift); });
        return;
      }
      event.preventDefault();
      enqueue(function () { return keystroke(id, input, key, shift, typed); });
    });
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
      enqueue(function () { return call('WebChanged', id); });
    });
  }

  function moveFocus(fromId, backwards) {
    var at = tabOrder.indexOf(fromId);
    if (tabOrder.length === 0) { return; }
    var next = at < 0 ? 0 : (at + (backwards ? tabOrder.length - 1 : 1)) % tabOrder.length;
    var element = elements[tabOrder[next]];
    element.focus();
    if (element.tagName === 'INPUT') { element.select(); }
  }

  // ---- Painting --------------------------------------------------------------------------

  var painting = null;
  var measure = document.createElement('canvas').getContext('2d');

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

  var canvasApi = {
    setPen: function (red, green, blue, width) {
      painting.strokeStyle = colour(red, green, blue);
      painting.lineWidth = width;
    },
    setBrush: function (red, green, blue) { painting.fillStyle = colour(red, green, blue); },
    setFont: function (name, points, red, green, blue) {
      painting.font = cssFont(name, points);
      painting.textColour = colour(red, green, blue);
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
        if (focused && focused.focus && byId('client').contains(focused)) {
          focused.focus();
        } else if (tabOrder.length > 0) {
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

  // ---- Public ----------------------------------------------------------------------------

  return {
    canvas: canvasApi,

    newCString: function (text) {
      var size = lengthBytesUTF8(text) + 1;
      var pointer = _malloc(size);
      stringToUTF8(text, pointer, size);
      return pointer;
    },

    sizeForm: function (width, height) {
      var client = byId('client');
      client.style.width = width + 'px';
      client.style.height = height + 'px';
    },
    setFormCaption: function (caption) {
      byId('caption').textContent = caption;
      document.title = caption;
    },
    setFormFont: function (name, points) {
      formFont = { name: name, points: points };
      byId('client').style.font = cssFont(name, points);
    },
    showForm: function () { byId('window').hidden = false; },

    createEdit: function (id, name, left, top, width, height, text) {
      var input = document.createElement('input');
      input.type = 'text';
      input.className = 'edit';
      input.id = name;
      input.spellcheck = false;
      input.autocomplete = 'off';
      input.value = text;
      place(input, left, top, width, height);
      byId('client').appendChild(input);
      elements[id] = input;
      listenToEdit(id, input);
    },
    editText: function (id) { return elements[id].value; },
    setEditText: function (id, text) { elements[id].value = text; },
    focus: function (id) { elements[id].focus(); },
    focused: function (id) { return document.activeElement === elements[id]; },
    selectAll: function (id) { elements[id].select(); },

    createButton: function (id, name, left, top, width, height, caption) {
      var button = document.createElement('button');
      button.type = 'button';
      button.className = 'button';
      button.id = name;
      button.textContent = caption;
      place(button, left, top, width, height);
      button.addEventListener('click', function () {
        enqueue(function () { return call('WebClick', id); });
      });
      button.addEventListener('keydown', function (event) {
        if (event.key === 'Tab') {
          event.preventDefault();
          enqueue(function () { moveFocus(id, event.shiftKey); });
        }
      });
      byId('client').appendChild(button);
      elements[id] = button;
    },

    createLabel: function (id, name, left, top, caption, fontName, points) {
      var label = labels[id];
      if (!label) {
        label = document.createElement('div');
        label.className = 'label';
        label.id = name;
        byId('client').appendChild(label);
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
      label.setAttribute('aria-label', caption);
      label.placed = false;
    },
    // One word where the designed font puts it, squeezed or stretched to the designed width.
    addLabelWord: function (id, left, width, height, ascent, word) {
      var label = labels[id];
      if (!label.placed) {
        label.placed = true;
        label.textContent = '';
        label.style.height = height + 'px';
      }
      measure.font = cssFont(label.fontName, label.points);
      var metrics = measure.measureText(word);
      var span = document.createElement('span');
      span.className = 'word';
      span.textContent = word;
      span.setAttribute('aria-hidden', 'true');
      span.style.left = left + 'px';
      span.style.top = Math.round(ascent - metrics.fontBoundingBoxAscent) + 'px';
      if (metrics.width > 0) {
        span.style.transform = 'scaleX(' + width / metrics.width + ')';
      }
      label.appendChild(span);
      label.style.width = Math.max(label.offsetWidth, left + width) + 'px';
    },
    labelSize: function (id) {
      return { width: labels[id].offsetWidth, height: labels[id].offsetHeight };
    },

    createPaintBox: function (id, name, left, top, width, height) {
      var canvas = document.createElement('canvas');
      canvas.className = 'paintbox';
      canvas.id = name;
      canvas.designWidth = width;
      canvas.designHeight = height;
      place(canvas, left, top, width, height);
      fitCanvas(canvas);
      byId('client').appendChild(canvas);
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
      var news = byId('news');
      news.textContent = '';
      setTimeout(function () { news.textContent = text; }, 100);
    },

    setTabOrder: function (ids) {
      tabOrder = ids;
      ids.forEach(function (id, index) { elements[id].tabIndex = index + 1; });
    },

    showBox: function (caption, text, error) {
      var dialog = byId('box');
      byId('box-caption').textContent = caption;
      byId('box-text').textContent = text;
      byId('box-stop').hidden = !error;
      dialog.className = error ? 'box error' : 'box';
      return runModal(dialog, byId('box-ok'));
    },
    // moreFilters: the further file types, lines of label TAB pattern.
    saveDialog: async function (filterLabel, filterPattern, defaultExt, fileName, moreFilters) {
      var dialog = byId('save');
      var name = byId('save-name');
      var type = byId('save-type');
      type.textContent = '';
      var types = [[filterLabel, filterPattern]].concat((moreFilters || '').split('\n')
        .filter(function (line) { return line !== ''; })
        .map(function (line) { return line.split('\t'); }));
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
    // The settings notice: the separator is read again.
    window.addEventListener('languagechange', WebUi.settingsChanged);
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', wire);
  } else {
    wire();
  }
})();
