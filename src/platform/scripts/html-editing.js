(function () {
  'use strict';
  if (window.top !== window || window.qorvEdit) return;
  var FORMATS = %FORMATS%;
  var transport = (typeof qt !== 'undefined' && qt.webChannelTransport) ? qt.webChannelTransport : null;
  var id = 0;
  function send(m) { if (!transport) return; m.id = ++id; transport.send(JSON.stringify(m)); }
  if (transport) { transport.onmessage = function () {}; send({ type: 3 }); }

  var lastRange = null, view = { borders: false, details: false }, dirty = false;
  function sel() { return document.getSelection(); }
  function inBody(n) { return !!(n && document.body && document.body.contains(n)); }
  function range() { var s = sel(); return s && s.rangeCount ? s.getRangeAt(0) : null; }
  function liveRange() { var r = range(); return r && inBody(r.startContainer) ? r : null; }
  function elementOf(n) { return !n ? null : (n.nodeType === 1 ? n : n.parentElement); }
  function closest(n, css) { var e = elementOf(n); return e ? e.closest(css) : null; }
  function restore() {
    if (liveRange() || !lastRange || !inBody(lastRange.startContainer)) return;
    var s = sel(); s.removeAllRanges(); s.addRange(lastRange);
  }
  function textNodes(r) {
    var out = [], root = r.commonAncestorContainer;
    if (root.nodeType === 3) return [root];
    var w = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (var n = w.nextNode(); n; n = w.nextNode())
      if (r.intersectsNode(n) && /\S/.test(n.data)) out.push(n);
    return out;
  }
  function styleOf(n) { var e = elementOf(n); return e ? getComputedStyle(e) : null; }
  // 7 when the test holds over the whole selection, 3 when it holds nowhere, 11 when mixed.
  function tri(r, test, name) {
    if (r.collapsed) { try { return document.queryCommandState(name) ? 7 : 3; } catch (e) { return 3; } }
    var nodes = textNodes(r), on = 0;
    if (!nodes.length) { try { return document.queryCommandState(name) ? 7 : 3; } catch (e) { return 3; } }
    for (var i = 0; i < nodes.length; ++i) if (test(nodes[i])) ++on;
    return on === 0 ? 3 : (on === nodes.length ? 7 : 11);
  }
  function bold(n) { var s = styleOf(n); return s && parseInt(s.fontWeight, 10) >= 600; }
  function italic(n) { var s = styleOf(n); return s && (s.fontStyle === 'italic' || s.fontStyle === 'oblique'); }
  function underline(n) {
    for (var e = elementOf(n); e && e !== document.documentElement; e = e.parentElement)
      if (getComputedStyle(e).textDecorationLine.indexOf('underline') >= 0) return true;
    return false;
  }
  function firstFamily(text) {
    var f = String(text || '').split(',')[0].trim();
    return f.replace(/^["']|["']$/g, '');
  }
  function distinct(r, value) {
    var nodes = textNodes(r), seen = {}, count = 0;
    for (var i = 0; i < nodes.length; ++i) { var v = value(nodes[i]); if (!(v in seen)) { seen[v] = 1; ++count; } }
    return count;
  }
  function familyOf(n) { var s = styleOf(n); return s ? firstFamily(s.fontFamily) : ''; }
  function sizeOf(n) { var s = styleOf(n); return s ? s.fontSize : ''; }
  function cellsOf(r) {
    var cell = closest(r.startContainer, 'td,th');
    if (!cell) return [];
    var table = cell.closest('table'), out = [];
    if (r.collapsed) return [cell];
    var all = table.querySelectorAll('td,th');
    for (var i = 0; i < all.length; ++i)
      if (all[i].closest('table') === table && r.intersectsNode(all[i])) out.push(all[i]);
    return out.length ? out : [cell];
  }
  function element(r) {
    if (!r) return null;
    if (r.startContainer === r.endContainer && r.startContainer.nodeType === 1 && r.endOffset - r.startOffset === 1) {
      var e = r.startContainer.childNodes[r.startOffset];
      if (e && e.nodeType === 1 && e.tagName === 'IMG') return e;
    }
    var abs = closest(r.startContainer, '[style*="absolute"]');
    return abs && inBody(abs) ? abs : null;
  }
  function positioned(e) { return !!e && e.style.position === 'absolute'; }
  function blockName(r) {
    for (var e = elementOf(r.startContainer); e && e !== document.body; e = e.parentElement) {
      var tag = e.tagName === 'LI' && e.parentElement ? e.parentElement.tagName : e.tagName;
      for (var i = 0; i < FORMATS.length; ++i) if (FORMATS[i][1] === tag) return FORMATS[i][0];
      if (tag === 'DIV' || tag === 'TD' || tag === 'TH') break;
    }
    return FORMATS[0][0];
  }
  function state(tag) {
    var r = liveRange(), ed = !!r, st = {};
    function on(b) { return ed ? (b ? 3 : 1) : 1; }
    var whole = range();
    st[5000] = ed ? tri(r, bold, 'bold') : 1;
    st[5023] = ed ? tri(r, italic, 'italic') : 1;
    st[5048] = ed ? tri(r, underline, 'underline') : 1;
    ['insertOrderedList', 'insertUnorderedList', 'justifyLeft', 'justifyCenter', 'justifyRight'].forEach(function (c, i) {
      var s = 1;
      if (ed) { try { s = document.queryCommandState(c) ? 7 : 3; } catch (e) { s = 3; } }
      st[[5030, 5051, 5025, 5024, 5026][i]] = s;
    });
    st[5031] = on(ed && !!closest(r.startContainer, 'li,blockquote'));
    [5018, 5046, 5034, 5032, 5022, 5017, 5016, 5009, 5011, 5043, 5044, 5045].forEach(function (c) { st[c] = on(true); });
    st[5003] = on(ed && !r.collapsed);
    st[5002] = (whole && !whole.collapsed) ? 3 : 1;
    st[5035] = document.body ? 3 : 1;
    st[5008] = document.body ? 3 : 1;
    st[5012] = 3;
    st[5049] = document.queryCommandEnabled('undo') ? 3 : 1;
    st[5033] = document.queryCommandEnabled('redo') ? 3 : 1;
    st[5013] = ed ? (!r.collapsed && distinct(r, familyOf) > 1 ? 11 : 3) : 1;
    st[5014] = ed ? (!r.collapsed && distinct(r, sizeOf) > 1 ? 11 : 3) : 1;
    var cells = ed ? cellsOf(r) : [];
    [5021, 5020, 5019, 5007, 5006, 5005].forEach(function (c) { st[c] = cells.length ? 3 : 1; });
    var oneRow = cells.length > 1 && cells.every(function (c) { return c.parentElement === cells[0].parentElement; });
    st[5029] = oneRow ? 3 : 1;
    st[5047] = cells.length === 1 && cells[0].colSpan > 1 ? 3 : 1;
    var el = ed ? element(r) : null;
    st[5028] = el ? (positioned(el) ? 7 : 3) : 1;
    st[5040] = positioned(el) ? 3 : 1;
    var fontName = '', fontSize = 0;
    if (ed) {
      try { fontName = firstFamily(document.queryCommandValue('fontName')); } catch (e) {}
      try { fontSize = parseInt(document.queryCommandValue('fontSize'), 10) || 0; } catch (e) {}
    }
    return { tag: tag || '', status: st, blockFormat: ed ? blockName(r) : '', fontName: fontName,
             fontSize: fontSize, dirty: dirty };
  }
  var lastSent = '';
  // A change of the selection that changes no state is not reported.
  function report(tag) {
    var r = liveRange(); if (r) lastRange = r.cloneRange();
    var s = state(tag), key = JSON.stringify([s.status, s.blockFormat, s.fontName, s.fontSize, s.dirty]);
    if (tag === 'selection' && key === lastSent) return;
    lastSent = key;
    send({ type: 6, object: 'editor', method: 'update', args: [s] });
  }
  function changed() { dirty = true; }

  // Tables.
  function attributesOf(markup, css) {
    var t = document.createElement('template');
    t.innerHTML = markup;
    return t.content.querySelector(css);
  }
  function copyAttributes(from, to) {
    if (!from) return;
    for (var i = 0; i < from.attributes.length; ++i) to.setAttribute(from.attributes[i].name, from.attributes[i].value);
  }
  function insertTable(p) {
    var rows = p.rows | 0, cols = p.cols | 0;
    if (rows <= 0 || cols <= 0) return;
    var table = document.createElement('table');
    copyAttributes(attributesOf('<table ' + String(p.tableAttrs || '') + '></table>', 'table'), table);
    var cellModel = attributesOf('<table><tr><td ' + String(p.cellAttrs || '') + '></td></tr></table>', 'td');
    if (p.caption) { var c = document.createElement('caption'); c.textContent = String(p.caption); table.appendChild(c); }
    var body = document.createElement('tbody');
    for (var i = 0; i < rows; ++i) {
      var tr = document.createElement('tr');
      for (var j = 0; j < cols; ++j) {
        var td = document.createElement('td');
        copyAttributes(cellModel, td);
        td.appendChild(document.createElement('br'));
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
    table.appendChild(body);
    table.setAttribute('data-qorv-new', '1');
    if (!liveRange()) placeCaretAtEnd();
    document.execCommand('insertHTML', false, table.outerHTML);
    var made = document.querySelector('table[data-qorv-new]');
    if (made) {
      made.removeAttribute('data-qorv-new');
      var first = made.querySelector('td');
      if (first) { var r = document.createRange(); r.setStart(first, 0); r.collapse(true); sel().removeAllRanges(); sel().addRange(r); }
    }
  }
  // A button that ends the HTML pasted would lose its text to the text around
  // it (the engine takes the inside of a button for a paragraph of its own and
  // merges it with its neighbours): a zero-width space after it keeps it whole
  // and gives the caret a place after it. The saved document leaves it out.
  var KEEPER = '\u200b';
  function pasteHtml(html) {
    if (/<\/button>\s*$/i.test(html)) html += KEEPER;
    document.execCommand('insertHTML', false, html);
  }
  // The text's next place after the selection, else from the top, becomes the
  // selection (without regard to case, as the editor's find does).
  function find(text) {
    if (text) window.find(text, false, false, true, false, false, false);
  }
  function placeCaretAtEnd() {
    if (!document.body) return;
    var r = document.createRange(); r.selectNodeContents(document.body); r.collapse(false);
    sel().removeAllRanges(); sel().addRange(r);
  }
  function columnOf(cell) {
    var col = 0;
    for (var c = cell.parentElement.firstElementChild; c && c !== cell; c = c.nextElementSibling) col += c.colSpan || 1;
    return col;
  }
  function cellAtColumn(row, col) {
    var at = 0;
    for (var c = row.firstElementChild; c; c = c.nextElementSibling) {
      if (at + (c.colSpan || 1) > col) return c;
      at += c.colSpan || 1;
    }
    return null;
  }
  function rowsOf(table) {
    return Array.prototype.filter.call(table.querySelectorAll('tr'), function (tr) { return tr.closest('table') === table; });
  }
  function newCell(like) { var td = document.createElement(like && like.tagName === 'TH' ? 'th' : 'td'); td.appendChild(document.createElement('br')); return td; }
  // A table command works on a copy of the table, which then replaces the table
  // as one editing step (so that "Annuler" takes it back).
  function tableCommand(cmd, r) {
    var found = cellsOf(r);
    if (!found.length) return;
    var original = found[0].closest('table');
    found.forEach(function (c, i) { c.setAttribute('data-qorv-cell', String(i)); });
    var table = original.cloneNode(true);
    found.forEach(function (c) { c.removeAttribute('data-qorv-cell'); });
    var cells = [];
    table.querySelectorAll('[data-qorv-cell]').forEach(function (c) { cells[+c.getAttribute('data-qorv-cell')] = c; c.removeAttribute('data-qorv-cell'); });
    if (!editTable(cmd, table, cells)) return;
    var rest = table.querySelector('td,th');
    var range = document.createRange();
    range.selectNode(original);
    sel().removeAllRanges(); sel().addRange(range);
    if (!rest) { document.execCommand('delete'); changed(); return; }
    table.setAttribute('data-qorv-new', '1');
    document.execCommand('insertHTML', false, table.outerHTML);
    var made = document.querySelector('table[data-qorv-new]');
    if (made) {
      made.removeAttribute('data-qorv-new');
      var first = made.querySelector('td,th');
      if (first) { var c = document.createRange(); c.setStart(first, 0); c.collapse(true); sel().removeAllRanges(); sel().addRange(c); }
    }
    changed();
  }
  function editTable(cmd, table, cells) {
    var cell = cells[0], row = cell.parentElement;
    if (cmd === 5021) {
      var tr = document.createElement('tr'), width = 0;
      for (var c = row.firstElementChild; c; c = c.nextElementSibling) width += c.colSpan || 1;
      for (var i = 0; i < width; ++i) tr.appendChild(newCell(cell));
      row.parentElement.insertBefore(tr, row);
    } else if (cmd === 5020) {
      var col = columnOf(cell);
      rowsOf(table).forEach(function (tr) {
        var at = cellAtColumn(tr, col);
        tr.insertBefore(newCell(at), at);
      });
    } else if (cmd === 5019) {
      row.insertBefore(newCell(cell), cell);
    } else if (cmd === 5007) {
      var rows = [];
      cells.forEach(function (c) { if (rows.indexOf(c.parentElement) < 0) rows.push(c.parentElement); });
      rows.forEach(function (tr) { tr.remove(); });
    } else if (cmd === 5006) {
      var from = Infinity, to = -1;
      cells.forEach(function (c) { var a = columnOf(c); from = Math.min(from, a); to = Math.max(to, a + (c.colSpan || 1) - 1); });
      rowsOf(table).forEach(function (tr) {
        var gone = [];
        for (var col = from; col <= to; ++col) { var c = cellAtColumn(tr, col); if (c && gone.indexOf(c) < 0) gone.push(c); }
        gone.forEach(function (c) { c.remove(); });
      });
    } else if (cmd === 5005) {
      cells.forEach(function (c) { c.remove(); });
    } else if (cmd === 5029) {
      if (cells.length < 2 || !cells.every(function (c) { return c.parentElement === row; })) return false;
      var span = 0;
      cells.forEach(function (c, i) {
        span += c.colSpan || 1;
        if (i > 0) { while (c.firstChild) cell.appendChild(c.firstChild); c.remove(); }
      });
      cell.colSpan = span;
    } else if (cmd === 5047) {
      if (cells.length !== 1 || cell.colSpan < 2) return false;
      cell.colSpan = cell.colSpan - 1;
      if (cell.colSpan === 1) cell.removeAttribute('colspan');
      row.insertBefore(newCell(cell), cell.nextSibling);
    } else return false;
    rowsOf(table).forEach(function (tr) { if (!tr.firstElementChild) tr.remove(); });
    return true;
  }
  function toggleAbsolute(r) {
    var e = element(r);
    if (!e) return;
    if (positioned(e)) { e.style.position = ''; e.style.left = ''; e.style.top = ''; }
    else {
      var box = e.getBoundingClientRect();
      e.style.position = 'absolute';
      e.style.left = Math.round(box.left + window.scrollX) + 'px';
      e.style.top = Math.round(box.top + window.scrollY) + 'px';
    }
    changed();
  }
  function setBlock(name) {
    for (var i = 0; i < FORMATS.length; ++i) if (FORMATS[i][0] === name) {
      var tag = FORMATS[i][1];
      if (tag === 'OL' || tag === 'UL') {
        var c = tag === 'OL' ? 'insertOrderedList' : 'insertUnorderedList';
        if (!document.queryCommandState(c)) document.execCommand(c);
      } else document.execCommand('formatBlock', false, '<' + tag + '>');
      return;
    }
  }
  function link(url) {
    var r = liveRange(); if (!r) return;
    if (r.collapsed) { var a = document.createElement('a'); a.href = url; a.textContent = url; document.execCommand('insertHTML', false, a.outerHTML); }
    else document.execCommand('createLink', false, url);
  }
  var SIMPLE = { 5000: 'bold', 5023: 'italic', 5048: 'underline', 5030: 'insertOrderedList', 5051: 'insertUnorderedList',
                 5031: 'outdent', 5018: 'indent', 5025: 'justifyLeft', 5024: 'justifyCenter', 5026: 'justifyRight',
                 5034: 'removeFormat', 5035: 'selectAll', 5049: 'undo', 5033: 'redo',
                 5003: 'cut', 5002: 'copy', 5032: 'paste' };
  var VALUED = { 5044: 'fontName', 5045: 'fontSize', 5046: 'foreColor' };

  window.qorvEdit = {
    exec: function (cmd, value) {
      restore();
      var r = liveRange();
      try {
        if (SIMPLE[cmd]) document.execCommand(SIMPLE[cmd]);
        else if (VALUED[cmd]) document.execCommand(VALUED[cmd], false, String(value));
        else if (cmd === 5043) setBlock(String(value));
        else if (cmd === 5016) link(String(value));
        else if (cmd === 5017) document.execCommand('insertImage', false, String(value));
        else if (cmd === 5008) find(String(value));
        else if (cmd === 5022) insertTable(value || {});
        else if (cmd === 5028) toggleAbsolute(r);
        else if ([5021, 5020, 5019, 5007, 5006, 5005, 5029, 5047].indexOf(cmd) >= 0 && r) tableCommand(cmd, r);
      } catch (e) {}
      if (cmd !== 5035 && cmd !== 5002 && cmd !== 5008) changed();
      report('exec');
    },
    paste: function (html) { restore(); try { pasteHtml(String(html)); } catch (e) {} changed(); report('exec'); },
    refresh: function (tag) { report(tag); },
    setView: function (borders, details) {
      view.borders = !!borders; view.details = !!details;
      var old = document.getElementById('qorv-view'); if (old) old.remove();
      var css = '';
      if (view.borders) css += 'table, td, th { outline: 1px dotted #808080; }\n';
      if (view.details) css += 'p::after, h1::after, h2::after, h3::after, h4::after, h5::after, h6::after, li::after, pre::after, div::after { content: "\\00B6"; color: #a0a0a0; }\nbr::before { content: "\\21B5"; color: #a0a0a0; }\n';
      if (!css || !document.head) return;
      var s = document.createElement('style'); s.id = 'qorv-view'; s.textContent = css; document.head.appendChild(s);
    },
    html: function () {
      var root = document.documentElement.cloneNode(true);
      var v = root.querySelector('#qorv-view'); if (v) v.remove();
      root.querySelectorAll('button').forEach(function (b) {
        var t = b.nextSibling;
        if (t && t.nodeType === 3 && t.data.charAt(0) === KEEPER) t.deleteData(0, 1);
      });
      var d = document.doctype, head = '';
      if (d) head = '<!DOCTYPE ' + d.name + (d.publicId ? ' PUBLIC "' + d.publicId + '"' : '') + (d.systemId ? ' "' + d.systemId + '"' : '') + '>\r\n';
      return head + root.outerHTML;
    },
    clean: function () { dirty = false; report('clean'); }
  };

  function start() {
    document.designMode = 'on';
    if (!document.body) document.documentElement.appendChild(document.createElement('body'));
    if (!liveRange() && document.body) { var r = document.createRange(); r.setStart(document.body, 0); r.collapse(true); sel().removeAllRanges(); sel().addRange(r); }
    document.addEventListener('selectionchange', function () { report('selection'); });
    document.addEventListener('input', function () { changed(); report('input'); });
    document.addEventListener('mouseup', function (e) {
      if (e.target && e.target.tagName === 'IMG') { var r = document.createRange(); r.selectNode(e.target); sel().removeAllRanges(); sel().addRange(r); }
    }, true);
    document.addEventListener('contextmenu', function (e) {
      if (e.target && e.target.tagName === 'IMG') { var r = document.createRange(); r.selectNode(e.target); sel().removeAllRanges(); sel().addRange(r); }
    }, true);
    // An absolutely positioned element moves with the mouse.
    var moving = null;
    document.addEventListener('mousedown', function (e) {
      var el = e.button === 0 && e.target && e.target.closest ? e.target.closest('[style*="absolute"]') : null;
      if (!el || !inBody(el) || !positioned(el)) return;
      e.preventDefault();
      moving = { el: el, x: e.clientX, y: e.clientY, left: parseInt(el.style.left, 10) || 0, top: parseInt(el.style.top, 10) || 0 };
    }, true);
    document.addEventListener('mousemove', function (e) {
      if (!moving) return;
      moving.el.style.left = (moving.left + e.clientX - moving.x) + 'px';
      moving.el.style.top = (moving.top + e.clientY - moving.y) + 'px';
    }, true);
    document.addEventListener('mouseup', function () {
      if (!moving) return;
      var r = document.createRange(); r.selectNode(moving.el); sel().removeAllRanges(); sel().addRange(r);
      moving = null; changed(); report('exec');
    }, true);
    document.addEventListener('click', function (e) { if (e.target && e.target.closest && e.target.closest('a')) e.preventDefault(); }, true);
    document.addEventListener('submit', function (e) { e.preventDefault(); }, true);
    report('ready');
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start); else start();
})();
