// The functions dom.h declares, for Emscripten's --js-library: each hands
// its call to the page (Module.qv, page/*.js) with its texts read out of
// the module's memory as single-byte characters.
mergeInto(LibraryManager.library, {
  $qvText: function (ptr, n) {
    if (!ptr) return '';
    if (n === undefined) {
      n = 0;
      while (HEAPU8[ptr + n] !== 0) n++;
    }
    let s = '';
    for (let at = 0; at < n; at += 4096)
      s += String.fromCharCode.apply(null, HEAPU8.subarray(ptr + at, ptr + Math.min(n, at + 4096)));
    return s;
  },

  qvw_create_window__deps: ['$qvText'],
  qvw_create_window: function (caption, width, height, menuTitle) {
    Module.qv.createWindow(qvText(caption), width, height, qvText(menuTitle));
  },
  qvw_resize_window: function (width, height) { Module.qv.resizeWindow(width, height); },
  qvw_add_menu_item__deps: ['$qvText'],
  qvw_add_menu_item: function (id, text) { Module.qv.addMenuItem(id, qvText(text)); },
  qvw_client_size: function (size) {
    const s = Module.qv.clientSize();
    HEAP32[size >> 2] = s.width;
    HEAP32[(size >> 2) + 1] = s.height;
  },
  qvw_show_window: function () { Module.qv.showWindow(); },
  qvw_destroy_window: function () { Module.qv.destroyWindow(); },
  qvw_viewport_height: function () { return Module.qv.viewportHeight(); },
  qvw_started: function (run) { Module.qv.started(run); },
  qvw_ended: function (code) { Module.qv.ended(code); },

  qvw_next_event: function (event) {
    const e = Module.qv.nextEvent();
    if (!e) return 0;
    HEAP32.set(e, event >> 2);
    return 1;
  },
  qvw_wait_event: function () {
    return Asyncify.handleSleep(function (wakeUp) { Module.qv.waitEvent(wakeUp); });
  },
  qvw_post: function (kind, a, b) { Module.qv.post(kind, a, b); },
  qvw_set_timer: function (id, ms) { Module.qv.setTimer(id, ms); },
  qvw_kill_timer: function (id) { Module.qv.killTimer(id); },
  qvw_message_box__deps: ['$qvText'],
  qvw_message_box: function (text, caption, yesNo) {
    const t = qvText(text), c = qvText(caption);
    return Asyncify.handleSleep(function (wakeUp) { Module.qv.messageBox(t, c, yesNo !== 0, wakeUp); });
  },

  qvw_create_font: function (font, weight, pixels) { Module.qv.createFont(font, weight, pixels); },
  qvw_delete_font: function (font) { Module.qv.deleteFont(font); },
  qvw_measure_text__deps: ['$qvText'],
  qvw_measure_text: function (font, text, n) { return Module.qv.measureText(font, qvText(text, n)); },
  qvw_font_height: function (font) { return Module.qv.fontHeight(font); },
  qvw_default_font_metrics: function (metrics) {
    const m = Module.qv.defaultFontMetrics();
    HEAP32[metrics >> 2] = m.height;
    HEAP32[(metrics >> 2) + 1] = m.aveCharWidth;
  },

  qvw_bitmap_size: function (id, size) {
    const s = Module.qv.bitmapSize(id);
    if (!s) return 0;
    HEAP32[size >> 2] = s.width;
    HEAP32[(size >> 2) + 1] = s.height;
    return 1;
  },

  qvw_create_control__deps: ['$qvText'],
  qvw_create_control: function (control, kind, text, x, y, width, height, visible, bordered, fixed) {
    Module.qv.createControl(control, kind, qvText(text), x, y, width, height, visible !== 0, bordered !== 0,
                            fixed !== 0);
  },
  qvw_show_control: function (control, show) { Module.qv.showControl(control, show !== 0); },
  qvw_move_control: function (control, x, y, width, height) { Module.qv.moveControl(control, x, y, width, height); },
  qvw_destroy_control: function (control) { Module.qv.destroyControl(control); },
  qvw_focus_control: function (control) { Module.qv.focusControl(control); },
  qvw_limit_text: function (control, max) { Module.qv.limitText(control, max); },
  qvw_control_text: function (control, buf, max) {
    const text = Module.qv.controlText(control);
    const n = Math.min(text.length, max);
    // Single-byte characters, as the reader keeps its texts: what has no
    // such character becomes '?'.
    for (let i = 0; i < n; i++) {
      const c = text.charCodeAt(i);
      HEAPU8[buf + i] = c < 256 ? c : 63;
    }
    return n;
  },
  qvw_set_check: function (control, checked) { Module.qv.setCheck(control, checked !== 0); },
  qvw_is_checked: function (control) { return Module.qv.isChecked(control) ? 1 : 0; },
  qvw_set_button_image: function (control, id) { Module.qv.setButtonImage(control, id); },
  qvw_enable_control: function (control, enabled) { Module.qv.enableControl(control, enabled !== 0); },
  qvw_entry_default: function (control, key, shift) { Module.qv.entryDefault(control, key, shift !== 0); },

  qvw_begin_drawing: function (surface) { Module.qv.beginDrawing(surface); },
  qvw_draw_text__deps: ['$qvText'],
  qvw_draw_text: function (surface, font, text, n, left, top, right, bottom, flags) {
    Module.qv.drawText(surface, font, qvText(text, n), left, top, right, bottom, flags);
  },
  qvw_invert_rect: function (surface, left, top, right, bottom) {
    Module.qv.invertRect(surface, left, top, right, bottom);
  },
  qvw_draw_bitmap: function (surface, id, x, y, width, height) {
    Module.qv.drawBitmap(surface, id, x, y, width, height);
  },
  qvw_end_page_paint: function (left, top, right, bottom) { Module.qv.endPagePaint(left, top, right, bottom); },
  qvw_end_item_paint: function (control) { Module.qv.endItemPaint(control); },
  qvw_set_scroll: function (highest, pos) { Module.qv.setScroll(highest, pos); },

  qvw_play_sound__deps: ['$qvText'],
  qvw_play_sound: function (name) { Module.qv.playSound(qvText(name)); },
  qvw_stop_sound: function () { Module.qv.stopSound(); },

  qvw_tick_count: function () { return Module.qv.tickCount() >>> 0; },
  qvw_browser_version: function (version) {
    const v = Module.qv.browserVersion();
    HEAP32[version >> 2] = v[0];
    HEAP32[(version >> 2) + 1] = v[1];
  },

  qvw_storage_length__deps: ['$qvText'],
  qvw_storage_length: function (key) {
    const bytes = Module.qv.storageLoad(qvText(key));
    return bytes ? bytes.length : -1;
  },
  qvw_storage_load__deps: ['$qvText'],
  qvw_storage_load: function (key, buf, max) {
    const bytes = Module.qv.storageLoad(qvText(key));
    if (!bytes) return 0;
    const n = Math.min(bytes.length, max);
    HEAPU8.set(bytes.subarray(0, n), buf);
    return n;
  },
  qvw_storage_store__deps: ['$qvText'],
  qvw_storage_store: function (key, buf, n) {
    return Module.qv.storageStore(qvText(key), HEAPU8.slice(buf, buf + n)) ? 1 : 0;
  },
  qvw_lock__deps: ['$qvText'],
  qvw_lock: function (key) {
    const k = qvText(key);
    return Asyncify.handleSleep(function (wakeUp) { Module.qv.lock(k, held => wakeUp(held ? 1 : 0)); });
  },
  qvw_unlock__deps: ['$qvText'],
  qvw_unlock: function (key) { Module.qv.unlock(qvText(key)); },
});
