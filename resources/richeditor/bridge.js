// The page's side of the editor: it creates the editor on "init", runs the app's commands on it and
// reports the document's HTML and the formatting at the caret. Messages go to the app through the host
// bridge (window.velmoraHost.callHandler("velmoraEditor", text)), which the web view adds to the page;
// until it is there they wait in a queue that is retried every 50 ms.
(function () {
  "use strict";

  var BLOCK_SELECTOR = "p,h1,h2,h3,h4,h5,h6,li,div,td,th,blockquote,pre,section,header,footer,article,aside," +
    "figure,figcaption,details,summary,caption,dd,dt";
  var BLOCK_TAGS = {};
  BLOCK_SELECTOR.split(",").concat(["table", "ul", "ol", "hr", "fieldset", "nav", "main", "form", "dl"])
    .forEach(function (tag) { BLOCK_TAGS[tag.toUpperCase()] = true; });
  var CONTENT_ELEMENTS = "img,table,hr,iframe,video,audio,svg,input,picture,canvas";
  var PASTE_CHOICES = [
    { value: "insert_as_html", text: "Keep" },
    { value: "insert_clear_html", text: "Clean" },
    { value: "insert_only_text", text: "Insert only Text" }
  ];
  var SAFE_ADDRESS = /^(https?:|mailto:|tel:)/i;
  // A picture written into the address itself: only the common bitmap kinds, which show and run nothing.
  var DATA_PICTURE = /^data:image\/(png|jpeg|jpg|gif|webp);base64,[a-z0-9+\/=\s]+$/i;
  // Set on an embedded frame that came in without a sandbox: the one the editor gives it while shown is
  // taken off again in the HTML handed back.
  var EDITOR_SANDBOX = "data-velmora-sandboxed";
  var SCHEME = /^[a-z][a-z0-9+.-]*:/i;
  // Plug-in content, which nothing in the dashboard or the storefront shows: taken out wherever HTML
  // comes in, never turned into a frame.
  var PLUGIN_ELEMENTS = "object,embed";
  var PLUGIN_TAG = /<\s*(object|embed)\b/i;

  var editor = null;
  var changeTimer = null;
  var lastStateText = "";
  var savedRange = null;
  var givenHtml = "";
  var loadedValue = "";
  var outgoing = [];
  var retryTimer = null;
  var frameRequest = null;
  var labelDir = "ltr";

  // ---- messages to the app ----------------------------------------------------------------------------

  function hostBridge() {
    var host = window.velmoraHost;
    return host && typeof host.callHandler === "function" ? host : null;
  }

  function flush() {
    var host = hostBridge();
    if (!host) {
      if (retryTimer === null) {
        retryTimer = setTimeout(function () { retryTimer = null; flush(); }, 50);
      }
      return;
    }
    while (outgoing.length > 0) host.callHandler("velmoraEditor", outgoing.shift());
  }

  function post(message) {
    outgoing.push(JSON.stringify(message));
    flush();
  }

  // ---- reading the document ---------------------------------------------------------------------------

  function root() { return editor ? editor.editor : null; }

  function inside(node) {
    var area = root();
    return !!(area && node && (node === area || area.contains(node)));
  }

  function currentHtml() {
    if (!editor) return "";
    var value = editor.value;
    if (value === loadedValue) return givenHtml;
    var area = root();
    if (area && area.textContent.trim() === "" && !area.querySelector(CONTENT_ELEMENTS)) return "";
    return withoutPlugins(withoutEditorSandbox(value));
  }

  // ---- embedded frames and plug-ins ------------------------------------------------------------------------

  // Before the editor's own clean-up (which would make a frame of each plug-in) sees the content.
  function removePlugins(container) {
    if (!container || typeof container.querySelectorAll !== "function") return;
    Array.prototype.forEach.call(container.querySelectorAll(PLUGIN_ELEMENTS), function (plugin) {
      if (plugin.parentNode) plugin.parentNode.removeChild(plugin);
    });
  }

  // The HTML without plug-ins; untouched (the same bytes) when it has none.
  function withoutPlugins(html) {
    if (!PLUGIN_TAG.test(html)) return html;
    var body = document.implementation.createHTMLDocument("").body;
    body.innerHTML = html;
    removePlugins(body);
    return body.innerHTML;
  }

  // Content on its way into the editor (loaded, set or pasted): a frame without a sandbox of its own is
  // marked before the editor sandboxes it, so that nothing embedded runs inside the dashboard.
  function markUnsandboxedFrames(container) {
    if (!container || typeof container.querySelectorAll !== "function") return;
    var frames = Array.prototype.slice.call(container.querySelectorAll("iframe"));
    if (container.nodeName === "IFRAME") frames.push(container);
    frames.forEach(function (frame) {
      if (!frame.hasAttribute("sandbox")) frame.setAttribute(EDITOR_SANDBOX, "");
    });
  }

  // The HTML as its author wrote it: each marked frame without the editor's sandbox and the mark.
  function withoutEditorSandbox(html) {
    if (html.indexOf(EDITOR_SANDBOX) < 0) return html;
    var body = document.implementation.createHTMLDocument("").body;
    body.innerHTML = html;
    Array.prototype.forEach.call(body.querySelectorAll("iframe[" + EDITOR_SANDBOX + "]"), function (frame) {
      frame.removeAttribute("sandbox");
      frame.removeAttribute(EDITOR_SANDBOX);
    });
    return body.innerHTML;
  }

  function synchronise() {
    if (editor && typeof editor.synchronizeValues === "function") editor.synchronizeValues();
  }

  function selection() {
    var area = root();
    if (!area) return null;
    var doc = area.ownerDocument;
    return doc.getSelection ? doc.getSelection() : null;
  }

  function firstRange() {
    var sel = selection();
    return sel && sel.rangeCount > 0 ? sel.getRangeAt(0) : null;
  }

  function focusElement() {
    var sel = selection();
    if (!sel || sel.rangeCount === 0 || !sel.focusNode) return null;
    var node = sel.focusNode.nodeType === 1 ? sel.focusNode : sel.focusNode.parentNode;
    return node && inside(node) ? node : null;
  }

  // The first element from `start` up to (not including) the editing root that passes `test`.
  function nearest(start, test) {
    var area = root();
    for (var node = start; node && node !== area; node = node.parentNode) {
      if (node.nodeType === 1 && test(node)) return node;
    }
    return null;
  }

  function ownStyle(node, property) {
    return node.style ? node.style.getPropertyValue(property) : "";
  }

  function stateObject() {
    var focus = focusElement();
    var state = {
      bold: false, italic: false, underline: false, strike: false, heading: 0,
      bulletList: false, orderedList: false, align: null, dir: null, link: null, table: false,
      color: null, backgroundColor: null, fontSize: null, lineHeight: null,
      canUndo: !!(editor.history && editor.history.canUndo()),
      canRedo: !!(editor.history && editor.history.canRedo())
    };
    if (!focus) return state;
    state.bold = !!nearest(focus, function (n) {
      return n.tagName === "B" || n.tagName === "STRONG" ||
        /^(bold|bolder|600|700|800|900)$/.test(ownStyle(n, "font-weight"));
    });
    state.italic = !!nearest(focus, function (n) {
      return n.tagName === "I" || n.tagName === "EM" || ownStyle(n, "font-style") === "italic";
    });
    state.underline = !!nearest(focus, function (n) {
      return n.tagName === "U" || ownStyle(n, "text-decoration-line").indexOf("underline") >= 0 ||
        ownStyle(n, "text-decoration").indexOf("underline") >= 0;
    });
    state.strike = !!nearest(focus, function (n) {
      return n.tagName === "S" || n.tagName === "STRIKE" || n.tagName === "DEL" ||
        ownStyle(n, "text-decoration-line").indexOf("line-through") >= 0 ||
        ownStyle(n, "text-decoration").indexOf("line-through") >= 0;
    });
    var heading = nearest(focus, function (n) { return /^H[1-6]$/.test(n.tagName); });
    if (heading) {
      var level = Number(heading.tagName.charAt(1));
      state.heading = level <= 3 ? level : 0;
    }
    var list = nearest(focus, function (n) { return n.tagName === "UL" || n.tagName === "OL"; });
    state.bulletList = !!list && list.tagName === "UL";
    state.orderedList = !!list && list.tagName === "OL";
    var block = nearest(focus, function (n) { return BLOCK_TAGS[n.tagName] === true; });
    if (block) {
      var align = ownStyle(block, "text-align");
      if (/^(left|center|right|justify)$/.test(align)) state.align = align;
    }
    var directed = nearest(focus, function (n) { return !!n.getAttribute("dir"); });
    if (directed) state.dir = directed.getAttribute("dir");
    var link = nearest(focus, function (n) { return n.tagName === "A"; });
    if (link) state.link = link.getAttribute("href") || "";
    state.table = !!nearest(focus, function (n) { return n.tagName === "TABLE"; });
    [["color", "color"], ["backgroundColor", "background-color"], ["fontSize", "font-size"],
      ["lineHeight", "line-height"]].forEach(function (pair) {
      var owner = nearest(focus, function (n) { return ownStyle(n, pair[1]) !== ""; });
      if (owner) state[pair[0]] = ownStyle(owner, pair[1]);
    });
    return state;
  }

  // ---- reports -----------------------------------------------------------------------------------------

  function scheduleState() {
    if (frameRequest !== null) return;
    frameRequest = requestAnimationFrame(function () {
      frameRequest = null;
      if (!editor) return;
      var state = stateObject();
      var text = JSON.stringify(state);
      if (text !== lastStateText) {
        lastStateText = text;
        post({ type: "state", state: state });
      }
    });
  }

  function scheduleChange() {
    if (changeTimer !== null) clearTimeout(changeTimer);
    changeTimer = setTimeout(function () {
      changeTimer = null;
      if (editor) post({ type: "change", html: currentHtml() });
    }, 300);
  }

  // ---- the selection -----------------------------------------------------------------------------------

  document.addEventListener("selectionchange", function () {
    if (!editor) return;
    var range = firstRange();
    if (range && inside(range.commonAncestorContainer)) savedRange = range.cloneRange();
    scheduleState();
  });

  function focusAndRestore() {
    var area = root();
    if (!area) return;
    var range = firstRange();
    var wasInside = !!range && inside(range.commonAncestorContainer);
    area.focus({ preventScroll: true });
    if (!wasInside && savedRange && inside(savedRange.commonAncestorContainer)) {
      var sel = selection();
      if (sel) {
        sel.removeAllRanges();
        sel.addRange(savedRange);
      }
    }
  }

  // ---- blocks -----------------------------------------------------------------------------------------

  function selectedBlocks() {
    var area = root();
    var range = firstRange();
    if (!area || !range) return [];
    var hits = Array.prototype.filter.call(area.querySelectorAll(BLOCK_SELECTOR), function (el) {
      return range.intersectsNode(el);
    });
    var innermost = hits.filter(function (el) {
      return !hits.some(function (other) { return other !== el && el.contains(other); });
    });
    if (innermost.length > 0) return innermost;
    var focus = focusElement();
    var block = focus ? nearest(focus, function (n) { return BLOCK_TAGS[n.tagName] === true; }) : null;
    return block ? [block] : [];
  }

  function changeBlocks(change) {
    var blocks = selectedBlocks();
    blocks.forEach(function (block) {
      change(block);
      if (block.getAttribute("style") !== null && block.getAttribute("style").trim() === "") {
        block.removeAttribute("style");
      }
    });
    if (blocks.length > 0) synchronise();
  }

  function removeEmptyStyles() {
    var area = root();
    if (!area) return;
    Array.prototype.forEach.call(area.querySelectorAll("[style]"), function (el) {
      if (el.getAttribute("style").trim() === "") el.removeAttribute("style");
    });
  }

  // ---- tables -----------------------------------------------------------------------------------------

  function tableModule() {
    try { return editor.getInstance("Table", editor.o); } catch (e) { return null; }
  }

  function isCell(node) { return node.tagName === "TD" || node.tagName === "TH"; }
  function isTable(node) { return node.tagName === "TABLE"; }

  function allCells() {
    var area = root();
    return area ? Array.prototype.slice.call(area.querySelectorAll("td,th")) : [];
  }

  // The cells of this table in reading order, those of tables inside it left out.
  function cellsOf(table) {
    return Array.prototype.filter.call(table.querySelectorAll("td,th"), function (cell) {
      return nearest(cell, isTable) === table;
    });
  }

  // The cell a new cell takes after: an older one of its own row, else the one at its place in the row
  // below or, failing that, above.
  function modelCell(cell, older) {
    var row = cell.parentNode;
    var own = Array.prototype.slice.call(row.cells);
    var at = own.indexOf(cell);
    for (var step = 1; step < own.length; ++step) {
      if (older.indexOf(own[at - step]) >= 0) return own[at - step];
      if (older.indexOf(own[at + step]) >= 0) return own[at + step];
    }
    var table = nearest(row, isTable);
    var rows = table ? Array.prototype.slice.call(table.rows) : [];
    var index = rows.indexOf(row);
    var neighbours = [rows[index + 1], rows[index - 1]];
    for (var i = 0; i < neighbours.length; ++i) {
      var cells = neighbours[i] ? neighbours[i].cells : [];
      var model = cells[Math.min(at, cells.length - 1)];
      if (model && older.indexOf(model) >= 0) return model;
    }
    return null;
  }

  // Rows and columns added to a table carry what its other cells carry: their kind (header or data) and
  // their style, so that the saved table has the lines and spacing the editor shows. Gives the cells as
  // they now are, in the order given.
  function matchNewCells(older) {
    var fresh = allCells().filter(function (cell) { return older.indexOf(cell) < 0; });
    var models = fresh.map(function (cell) { return modelCell(cell, older); });
    return fresh.map(function (cell, i) {
      var model = models[i];
      if (!model) return cell;
      if (model.hasAttribute("style") && !cell.hasAttribute("style")) {
        cell.setAttribute("style", model.getAttribute("style"));
      }
      if (model.tagName === cell.tagName) return cell;
      var replacement = cell.ownerDocument.createElement(model.tagName.toLowerCase());
      Array.prototype.forEach.call(cell.attributes, function (a) { replacement.setAttribute(a.name, a.value); });
      while (cell.firstChild) replacement.appendChild(cell.firstChild);
      cell.parentNode.replaceChild(replacement, cell);
      return replacement;
    });
  }

  function tableOperation(command) {
    var focus = focusElement();
    var cell = focus ? nearest(focus, isCell) : null;
    var module = tableModule();
    var older = allCells();
    if (module && module.getAllSelectedCells().length === 0 && cell) module.addSelection(cell);
    if (command === "tableheaderrow") {
      toggleHeaderRow(cell);
    } else {
      editor.execCommand(command);
      matchNewCells(older);
    }
    if (module) module.getAllSelectedCells().forEach(function (c) { module.removeSelection(c); });
    synchronise();
  }

  // The caret at the end of the cell's text, ahead of a closing line break: moving on with Tab leaves what
  // a cell holds as it is, for the next key to add to rather than replace.
  function caretAtEnd(cell) {
    if (!cell.firstChild) cell.appendChild(cell.ownerDocument.createElement("br"));
    var range = cell.ownerDocument.createRange();
    if (cell.lastChild.nodeName === "BR") {
      range.setStartBefore(cell.lastChild);
    } else {
      range.selectNodeContents(cell);
      range.collapse(false);
    }
    range.collapse(true);
    editor.s.selectRange(range);
  }

  // Tab and Shift+Tab in a cell move to the next and the previous cell; past the last (or the first) a new
  // row is added, as the other rows are.
  function onTabInCell(event) {
    if (!event || event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
    var focus = focusElement();
    var cell = focus ? nearest(focus, isCell) : null;
    var table = cell ? nearest(cell, isTable) : null;
    var module = table ? tableModule() : null;
    if (!module) return;
    var back = !!event.shiftKey;
    var cells = cellsOf(table);
    var next = cells[cells.indexOf(cell) + (back ? -1 : 1)];
    if (!next) {
      var older = allCells();
      module.appendRow(table, back ? table.rows[0] : false, !back);
      var added = matchNewCells(older);
      next = back ? added[added.length - 1] : added[0];
    }
    if (!next) return;
    event.preventDefault();
    // Nor does the key reach the editor's own handlers, which would move on once more.
    editor.e.stopPropagation("keydown");
    caretAtEnd(next);
    synchronise();
    return false;
  }

  // The first row of the cell's table becomes header cells, or data cells when it already is.
  function toggleHeaderRow(cell) {
    var table = cell ? nearest(cell, function (n) { return n.tagName === "TABLE"; }) : null;
    if (!table || table.rows.length === 0) return;
    var row = table.rows[0];
    var toHeader = Array.prototype.some.call(row.cells, function (c) { return c.tagName === "TD"; });
    Array.prototype.slice.call(row.cells).forEach(function (old) {
      var replacement = old.ownerDocument.createElement(toHeader ? "th" : "td");
      Array.prototype.forEach.call(old.attributes, function (a) { replacement.setAttribute(a.name, a.value); });
      while (old.firstChild) replacement.appendChild(old.firstChild);
      old.parentNode.replaceChild(replacement, old);
    });
  }

  function tableMarkup(options) {
    options = options || {};
    var rows = Number(options.rows) > 0 ? Math.floor(Number(options.rows)) : 3;
    var cols = Number(options.cols) > 0 ? Math.floor(Number(options.cols)) : 3;
    var header = options.withHeaderRow === undefined || options.withHeaderRow === null ?
      true : !!options.withHeaderRow;
    var html = '<table style="border-collapse: collapse; width: 100%;"><tbody>';
    for (var r = 0; r < rows; ++r) {
      html += "<tr>";
      var tag = r === 0 && header ? "th" : "td";
      for (var c = 0; c < cols; ++c) {
        html += "<" + tag + ' style="border: 1px solid #c8c8c8; padding: 6px 8px;"><br></' + tag + ">";
      }
      html += "</tr>";
    }
    return html + "</tbody></table><p><br></p>";
  }

  // The table goes in at the caret and the caret into its first cell, so that typing fills the table
  // (and Tab moves on to the next cell) instead of landing in the paragraph after it.
  function insertTable(options) {
    var area = root();
    var before = area ? Array.prototype.slice.call(area.querySelectorAll("table")) : [];
    editor.s.insertHTML(tableMarkup(options));
    var added = area ? Array.prototype.filter.call(area.querySelectorAll("table"), function (table) {
      return before.indexOf(table) < 0;
    }) : [];
    var cell = added.length > 0 ? added[0].querySelector("th,td") : null;
    if (cell) editor.s.setCursorIn(cell, true);
    synchronise();
  }

  // ---- links and images --------------------------------------------------------------------------------

  // Only web, mail and telephone addresses and relative ones are taken into the document.
  function acceptedAddress(address) {
    return SAFE_ADDRESS.test(address) || !SCHEME.test(address.replace(/[\s\u0000-\u001f]/g, ""));
  }

  function setLink(argument) {
    var address = typeof argument === "string" ? argument.trim() : "";
    var area = root();
    var focus = focusElement();
    var around = focus ? nearest(focus, function (n) { return n.tagName === "A"; }) : null;
    if (address !== "") {
      if (!acceptedAddress(address)) return;
      if (around) {
        around.setAttribute("href", address);
      } else if (editor.s.isCollapsed()) {
        var link = editor.createInside.element("a");
        link.setAttribute("href", address);
        link.textContent = address;
        editor.s.insertNode(link, false, false);
        editor.s.setCursorAfter(link);
      } else {
        editor.ed.execCommand("createLink", false, address);
      }
    } else {
      var range = firstRange();
      Array.prototype.slice.call(area.querySelectorAll("a")).forEach(function (a) {
        if (a === around || (range && range.intersectsNode(a))) {
          while (a.firstChild) a.parentNode.insertBefore(a.firstChild, a);
          a.parentNode.removeChild(a);
        }
      });
    }
    Array.prototype.forEach.call(area.querySelectorAll("a"), function (a) {
      if (a.getAttribute("href") === address && !a.hasAttribute("target")) {
        a.setAttribute("target", "_blank");
        a.setAttribute("rel", "noopener noreferrer");
      }
    });
    synchronise();
  }

  function setImage(argument) {
    var src = argument && typeof argument.src === "string" ? argument.src.trim() : "";
    if (src === "" || !(acceptedAddress(src) || DATA_PICTURE.test(src))) return;
    editor.s.insertImage(src, null, null);
    synchronise();
  }

  // ---- commands ---------------------------------------------------------------------------------------

  var ALIGN = { left: "justifyleft", center: "justifycenter", right: "justifyright", justify: "justifyfull" };
  var SIMPLE = {
    toggleBold: "bold", toggleItalic: "italic", toggleUnderline: "underline", toggleStrike: "strikethrough",
    toggleBulletList: "insertUnorderedList", toggleOrderedList: "insertOrderedList",
    setHorizontalRule: "insertHorizontalRule", clearFormatting: "removeFormat", undo: "undo", redo: "redo"
  };
  var TABLE = {
    addRowBefore: "tableaddrowbefore", addRowAfter: "tableaddrowafter", deleteRow: "tablebinrow",
    addColumnBefore: "tableaddcolumnbefore", addColumnAfter: "tableaddcolumnafter",
    deleteColumn: "tablebincolumn", mergeCells: "tablemerge", splitCell: "tablesplitv",
    toggleHeaderRow: "tableheaderrow", deleteTable: "tablebin"
  };

  function exec(name, args) {
    var arg = args.length > 0 ? args[0] : undefined;
    focusAndRestore();
    if (SIMPLE.hasOwnProperty(name)) return editor.execCommand(SIMPLE[name]);
    if (TABLE.hasOwnProperty(name)) return tableOperation(TABLE[name]);
    switch (name) {
      case "setHeading": {
        var level = arg && Number(arg.level) ? Math.floor(Number(arg.level)) : 2;
        return editor.execCommand("formatblock", false, "h" + level);
      }
      case "setParagraph": return editor.execCommand("formatblock", false, "p");
      case "setTextAlign":
        if (typeof arg === "string" && ALIGN.hasOwnProperty(arg)) editor.execCommand(ALIGN[arg]);
        return;
      case "unsetTextAlign":
        return changeBlocks(function (block) { block.style.removeProperty("text-align"); });
      case "setTextDirection":
        return changeBlocks(function (block) { block.setAttribute("dir", arg === "rtl" ? "rtl" : "ltr"); });
      case "setColor": return editor.execCommand("forecolor", false, String(arg));
      case "unsetColor":
        editor.execCommand("forecolor", false, "");
        return removeEmptyStyles();
      case "setBackgroundColor": return editor.execCommand("background", false, String(arg));
      case "unsetBackgroundColor":
        editor.execCommand("background", false, "");
        return removeEmptyStyles();
      case "setFontSize": return editor.execCommand("fontsize", false, String(arg));
      case "unsetFontSize":
        unsetFontSize();
        removeEmptyStyles();
        return synchronise();
      case "setLineHeight": return editor.execCommand("applyLineHeight", false, String(arg));
      case "unsetLineHeight":
        return changeBlocks(function (block) { block.style.removeProperty("line-height"); });
      case "setImage": return setImage(arg);
      case "insertTable": return insertTable(arg);
      case "setLink": return setLink(arg);
      default: return;
    }
  }

  // Takes the font size off the selection: off every element it touches and off those around its focus.
  function unsetFontSize() {
    var area = root();
    var range = firstRange();
    if (!area || !range) return;
    try {
      editor.s.commitStyle({ attributes: { style: { fontSize: null } } });
    } catch (e) {
      // the manual pass below does the same
    }
    Array.prototype.forEach.call(area.querySelectorAll("[style]"), function (el) {
      if (range.intersectsNode(el)) el.style.removeProperty("font-size");
    });
    for (var node = focusElement(); node && node !== area; node = node.parentNode) {
      if (node.style) node.style.removeProperty("font-size");
    }
  }

  // ---- set-up -----------------------------------------------------------------------------------------

  function label(labels, key, fallback) {
    var text = labels && typeof labels[key] === "string" ? labels[key] : "";
    return text !== "" ? text : fallback;
  }

  function registerLanguage(labels) {
    var table = {};
    var add = function (message, text) { table[message] = text; table[message.toLowerCase()] = text; };
    var title = label(labels, "pasteTitle", "Paste");
    var question = label(labels, "pasteQuestion",
      "The copied content has its own formatting. How do you want to paste it?");
    add("Paste as HTML", title);
    add("Word Paste Detected", title);
    add("Your code is similar to HTML. Keep as HTML?", question);
    add("The pasted content is coming from a Microsoft Word/Excel document. Do you want to keep the format or " +
      "clean it up?", question);
    add("Keep", label(labels, "keep", "Keep formatting"));
    add("Clean", label(labels, "clean", "Clean formatting"));
    add("Insert only Text", label(labels, "textOnly", "Text only"));
    add("Cancel", label(labels, "cancel", "Cancel"));
    Jodit.lang.velmora = table;
    labelDir = labels && labels.dir === "rtl" ? "rtl" : "ltr";
  }

  function loadHtml(html) {
    givenHtml = withoutPlugins(html);
    editor.value = html;
    loadedValue = editor.value;
    if (editor.history) editor.history.clear();
    savedRange = null;
  }

  function unwrapPastedBlocks() {
    var area = root();
    if (!area) return;
    var replaced = false;
    Array.prototype.slice.call(area.querySelectorAll("p")).forEach(function (p) {
      var wraps = Array.prototype.some.call(p.children, function (c) { return BLOCK_TAGS[c.tagName] === true; });
      if (!wraps || !p.parentNode) return;
      while (p.firstChild) p.parentNode.insertBefore(p.firstChild, p);
      p.parentNode.removeChild(p);
      replaced = true;
    });
    if (replaced) synchronise();
  }

  // The paste question stays a box in the middle of the view: on a narrow view the editor would spread
  // it over the whole page, its title and cross on lines of their own. It is centred again once its
  // answers are in, which it was opened without. It asks in the dashboard's language and reads in that
  // language's direction, whatever the content's.
  function keepDialogABox(dialog) {
    if (!dialog || !dialog.container) return;
    dialog.container.classList.add("jodit-dialog_adaptive_false");
    var directed = [dialog.container].concat(Array.prototype.slice.call(dialog.container.querySelectorAll("[dir]")));
    directed.forEach(function (element) {
      element.setAttribute("dir", labelDir);
      if (element.style.direction) element.style.direction = labelDir;
    });
    if (typeof dialog.setPosition === "function") dialog.setPosition();
  }

  function init(command) {
    if (editor) {
      editor.destruct();
      editor = null;
    }
    if (changeTimer !== null) {
      clearTimeout(changeTimer);
      changeTimer = null;
    }
    var dir = command.dir === "rtl" ? "rtl" : "ltr";
    document.documentElement.setAttribute("dir", dir);
    registerLanguage(command.labels || {});
    lastStateText = "";
    var holder = document.getElementById("editor");
    holder.innerHTML = "";
    var element = document.createElement("div");
    holder.appendChild(element);
    var placeholder = typeof command.placeholder === "string" ? command.placeholder : "";
    // The hint is in the dashboard's language, which need not be the document's: isolated, it reads in
    // its own direction (the ellipsis at its end) while standing at the document's start.
    var hint = placeholder !== "" ? "\u2068" + placeholder + "\u2069" : "";
    var created = Jodit.make(element, {
      language: "velmora",
      direction: dir,
      placeholder: hint,
      showPlaceholder: placeholder !== "",
      toolbar: false,
      statusbar: false,
      showCharsCounter: false,
      showWordsCounter: false,
      showXPathInStatusbar: false,
      toolbarInline: false,
      toolbarInlineForSelection: false,
      height: "auto",
      minHeight: 0,
      allowResizeX: false,
      allowResizeY: false,
      beautifyHTML: false,
      sourceEditor: "area",
      imageDefaultWidth: null,
      askBeforePasteHTML: true,
      askBeforePasteFromWord: true,
      memorizeChoiceWhenPasteFragment: false,
      pasteHTMLActionList: PASTE_CHOICES,
      pasteFromWordActionList: PASTE_CHOICES,
      defaultActionOnPaste: "insert_as_html",
      cleanHTML: {
        removeEmptyElements: false,
        fillEmptyParagraph: false,
        replaceNBSP: false,
        replaceOldTags: false,
        singleQuotesInFontFamily: false,
        // Embedded frames stay sandboxed while shown: pasted or loaded content never runs in the editor
        // (the HTML handed back carries each frame as written: markUnsandboxedFrames).
        sandboxIframesInContent: true,
        denyTags: "script,object,embed",
        convertUnsafeEmbeds: false
      },
      disablePlugins: ["about", "ai-assistant", "class-span", "file", "fullsize", "image-properties", "mobile",
        "powered-by-jodit", "preview", "print", "search", "source", "speech-recognize", "stat", "sticky",
        "symbols", "video", "video-properties", "xpath", "paste-storage"]
    });
    editor = created;
    // Ahead of the editor's own clean-up, which adds the sandbox.
    created.e.on("safeHTML", function (container) {
      removePlugins(container);
      markUnsandboxedFrames(container);
    }, { top: true });
    created.waitForReady().then(function () {
      if (editor !== created) return;
      loadHtml(typeof command.html === "string" ? command.html : "");
      created.e.on("change", function () { scheduleChange(); scheduleState(); });
      created.e.on("changeSelection", scheduleState);
      created.e.on("afterPaste", function () { setTimeout(unwrapPastedBlocks, 0); });
      created.e.on("afterOpenPasteDialog", keepDialogABox);
      // Ahead of the editor's own moving between cells, which selects a filled cell's whole text.
      created.e.on("keydown", onTabInCell, { top: true });
      post({ type: "ready" });
      scheduleState();
    });
  }

  function receive(text) {
    var command;
    try { command = JSON.parse(text); } catch (e) { return; }
    if (!command || typeof command !== "object") return;
    switch (command.cmd) {
      case "init": return init(command);
      case "setHtml":
        if (!editor) return;
        editor.value = typeof command.html === "string" ? command.html : "";
        return synchronise();
      case "exec":
        if (!editor) return;
        exec(String(command.name), Array.isArray(command.args) ? command.args : []);
        return scheduleState();
      case "getHtml": return post({ type: "html", id: command.id, html: currentHtml() });
      case "focus":
        if (editor) focusAndRestore();
        return;
      default: return;
    }
  }

  // Escape belongs to the page only while one of its own dialogs is open (the paste choice closes on it);
  // otherwise the app hears of it, since the editor takes the key and it never reaches the app's window.
  window.addEventListener("keydown", function (event) {
    if (event.key !== "Escape" || event.isComposing) return;
    if (document.querySelector(".jodit-dialog_active_true")) return;
    post({ type: "escape" });
  }, true);

  window.VelmoraEditor = { receive: receive };
  post({ type: "loaded" });
})();
