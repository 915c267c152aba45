// The page's side of the browser backend: the functions of library_dom.js,
// which the C++ side calls. Texts are NUL-terminated or counted single-byte
// strings in the module's memory; rectangles are in the page's pixels.
// The three marked "suspends" return only when the browser has answered:
// the module suspends (Asyncify) and nothing else runs in it meanwhile.
#pragma once

#include <cstdint>

extern "C" {

// The window: its frame, menu, client area and the state of the run. The
// frame takes the window-size rule's size, narrowed to the viewport's width.
void qvw_create_window(const char* caption, std::int32_t width, std::int32_t height, const char* menuTitle);
void qvw_resize_window(std::int32_t width, std::int32_t height);
void qvw_add_menu_item(std::int32_t id, const char* text);
void qvw_client_size(std::int32_t* size);  // width, height
void qvw_show_window();
void qvw_destroy_window();
std::int32_t qvw_viewport_height();
// The run, for the page to hand to qvw_write_state (web_main.cpp) until it ends.
void qvw_started(void* run);
void qvw_ended(std::int32_t exitCode);

// Events. One queue, in arrival order: the browser's events and the
// messages the reader posts. Each event is six numbers: kind and five
// arguments.
std::int32_t qvw_next_event(std::int32_t* event);  // 0 when the queue is empty
void qvw_wait_event();                              // suspends until the queue holds one
void qvw_post(std::int32_t kind, std::int32_t a, std::int32_t b);
void qvw_set_timer(std::int32_t id, std::int32_t milliseconds);
void qvw_kill_timer(std::int32_t id);
// 0: OK, 1: Yes, 2: No. Suspends until answered.
std::int32_t qvw_message_box(const char* text, const char* caption, std::int32_t yesNo);

// Fonts and text.
void qvw_create_font(std::int32_t font, std::int32_t weight, std::int32_t pixels);
void qvw_delete_font(std::int32_t font);
std::int32_t qvw_measure_text(std::int32_t font, const char* text, std::int32_t n);
std::int32_t qvw_font_height(std::int32_t font);
void qvw_default_font_metrics(std::int32_t* metrics);  // height, average character width

// Bitmaps, by resource id: 0 when the page carries none of that id.
std::int32_t qvw_bitmap_size(std::int32_t resourceId, std::int32_t* size);

// Controls, by handle. Page controls are placed in the page's coordinates
// (they scroll with it), the window's own (the bar) in the client area's.
void qvw_create_control(std::int32_t control, std::int32_t kind, const char* text, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height, std::int32_t visible, std::int32_t bordered,
                        std::int32_t fixed);
void qvw_show_control(std::int32_t control, std::int32_t show);
void qvw_move_control(std::int32_t control, std::int32_t x, std::int32_t y, std::int32_t width,
                      std::int32_t height);
void qvw_destroy_control(std::int32_t control);
void qvw_focus_control(std::int32_t control);
void qvw_limit_text(std::int32_t control, std::int32_t maxCharacters);
std::int32_t qvw_control_text(std::int32_t control, char* buf, std::int32_t max);
void qvw_set_check(std::int32_t control, std::int32_t checked);
std::int32_t qvw_is_checked(std::int32_t control);
void qvw_set_button_image(std::int32_t control, std::int32_t resourceId);
void qvw_enable_control(std::int32_t control, std::int32_t enabled);
// What the browser would have done with a key the reader held back from an
// entry box and then did not take (Tab moves the focus).
void qvw_entry_default(std::int32_t control, std::int32_t virtualKey, std::int32_t shift);

// Painting. A paint's drawings replace the last paint's; surface 0 is the
// page, any other the owner-drawn button of that control handle.
void qvw_begin_drawing(std::int32_t surface);
void qvw_draw_text(std::int32_t surface, std::int32_t font, const char* text, std::int32_t n, std::int32_t left,
                   std::int32_t top, std::int32_t right, std::int32_t bottom, std::int32_t flags);
void qvw_invert_rect(std::int32_t surface, std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom);
void qvw_draw_bitmap(std::int32_t surface, std::int32_t resourceId, std::int32_t x, std::int32_t y,
                     std::int32_t width, std::int32_t height);
// The page's paint ends: the area it covered, for what only the covered
// part shows (inverted rectangles).
void qvw_end_page_paint(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void qvw_end_item_paint(std::int32_t control);
// The page's scroll range and position: the page is as tall as the highest
// position plus the client area.
void qvw_set_scroll(std::int32_t highest, std::int32_t pos);

// Sounds, by name.
void qvw_play_sound(const char* name);
void qvw_stop_sound();

// The clock and the browser's version.
std::uint32_t qvw_tick_count();
void qvw_browser_version(std::int32_t* version);  // major, minor

// The stored state, by key: the browser's storage, held by one page at a time.
std::int32_t qvw_storage_length(const char* key);  // -1 when nothing is stored
std::int32_t qvw_storage_load(const char* key, std::uint8_t* buf, std::int32_t max);
std::int32_t qvw_storage_store(const char* key, const std::uint8_t* buf, std::int32_t n);
std::int32_t qvw_lock(const char* key);  // 1: held now; 0: another page holds it. Suspends.
void qvw_unlock(const char* key);
}
