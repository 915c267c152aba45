/*
 * Turns a book's bitmap into rows of coloured character cells. DetectArtStyle judges the terminal
 * from the environment, and the style it returns decides whether PictureArtist takes a terminal
 * description from chafa; without one, draw gives nullptr for every picture. Otherwise draw reads
 * the file, sizes a canvas, prints it through chafa and splits the output into rows. Results,
 * failures included, are kept for one width at a time.
 */
#include "tools/runner/terminal/picture_art.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "tools/bookc/media_files.h"

#include <chafa.h>
// POSIX has the program declare this itself; chafa reads the terminal's variables from it.
extern char** environ;

namespace qv::runner {

namespace {

// The reader's body text: a character is 10 pixels wide and its line 22 high.
constexpr std::int32_t kCellWidth = 10;
constexpr std::int32_t kCellHeight = 22;

// Takes a null text because getenv gives null for a variable that is not set.
bool Contains(const char* text, const char* part) { return text != nullptr && std::strstr(text, part) != nullptr; }

bool UnicodeLocale() {
  // The empty name picks the locale from the environment, and a locale object of its own leaves
  // the program's global locale as it was.
  locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  // Compared before freelocale, since the name may belong to the locale object.
  bool utf8 = std::strcmp(::nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
  ::freelocale(locale);
  return utf8;
}

}  // namespace

ArtStyle DetectArtStyle() {
  ArtStyle style;
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return style;
  style.unicode = UnicodeLocale();
  // The order matters: COLORTERM outranks TERM, and "xterm-256color" also contains "xterm", so the
  // 256 colour test must come before the plain names.
  if (Contains(colorterm, "truecolor") || Contains(colorterm, "24bit")) {
    style.colours = ArtStyle::Direct;
  } else if (Contains(term, "256color")) {
    style.colours = ArtStyle::Indexed;
  } else if (Contains(term, "xterm") || Contains(term, "linux") || Contains(term, "screen") ||
             Contains(term, "tmux") || Contains(term, "rxvt") || Contains(term, "color") ||
             Contains(term, "ansi")) {
    style.colours = ArtStyle::Sixteen;
  }
  return style;
}

PictureArtist::PictureArtist(const Book& book, std::string bookDirectory, ArtStyle style)
    : book_(book), directory_(std::move(bookDirectory)), style_(style) {
  // The description is owned here and released in the destructor. Left null, it is also the sign
  // that nothing can be drawn.
  if (style_.colours != ArtStyle::None) termInfo_ = chafa_term_db_detect(chafa_term_db_get_default(), environ);
}

PictureArtist::~PictureArtist() {
  if (termInfo_ != nullptr) chafa_term_info_unref(static_cast<ChafaTermInfo*>(termInfo_));
}

const PictureArt* PictureArtist::draw(std::int32_t resourceId, std::int32_t maxColumns) {
  if (termInfo_ == nullptr || maxColumns < 1) return nullptr;
  // Kept for the terminal's width: another width draws them all again.
  if (maxColumns != drawnFor_) {
    // This ends the life of the pointers handed out for the old width. Within one width they stay
    // good, as adding to a std::map does not move its entries.
    drawn_.clear();
    drawnFor_ = maxColumns;
  }
  // An entry without rows is an earlier failure, so the file is not tried again.
  if (auto found = drawn_.find(resourceId); found != drawn_.end())
    return found->second.rows.empty() ? nullptr : &found->second;
  PictureArt& art = drawn_[resourceId];  // stays empty when the picture cannot be drawn
  const BitmapResource* bitmap = FindBitmap(book_, resourceId);
  if (bitmap == nullptr) return nullptr;
  std::string problem;
  bookc::ImagePixels image = bookc::ReadBmpPixels(directory_ + "/" + bitmap->file, problem);
  if (!problem.empty()) return nullptr;

  // As wide and high as beside the text in the window, within the columns.
  gint columns = std::max(1, std::min(maxColumns, (image.size.width + kCellWidth / 2) / kCellWidth));
  // Adding half a cell rounds to the nearest: 300 by 220 pixels ask for 30 columns and 10 rows.
  // The call below then adjusts both in place to keep the picture's proportions, with cells taken
  // as half as wide as high.
  gint rows = std::max(1, (image.size.height + kCellHeight / 2) / kCellHeight);
  chafa_calc_canvas_geometry(image.size.width, image.size.height, &columns, &rows, 0.5f, FALSE, FALSE);

  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  // With the space as the one symbol, the picture is made of background colours alone.
  chafa_symbol_map_add_by_tags(symbols, style_.unicode ? static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BLOCK |
                                                                                      CHAFA_SYMBOL_TAG_BORDER |
                                                                                      CHAFA_SYMBOL_TAG_SPACE)
                                                       : static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE));
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  ChafaCanvasMode mode = style_.colours == ArtStyle::Direct    ? CHAFA_CANVAS_MODE_TRUECOLOR
                         : style_.colours == ArtStyle::Indexed ? CHAFA_CANVAS_MODE_INDEXED_240
                                                               : CHAFA_CANVAS_MODE_INDEXED_16;
  chafa_canvas_config_set_canvas_mode(config, mode);
  // With a palette, colours are matched as the eye sees them: by plain RGB
  // distance the night blues of the pictures come out grey.
  if (mode != CHAFA_CANVAS_MODE_TRUECOLOR) chafa_canvas_config_set_color_space(config, CHAFA_COLOR_SPACE_DIN99D);
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_symbol_map(config, symbols);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  // Pixels are 3 bytes each and rows follow one another without padding, hence the stride of width
  // * 3.
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, image.rgb.data(), image.size.width, image.size.height,
                               image.size.width * 3);
  GString* printed = chafa_canvas_print(canvas, static_cast<ChafaTermInfo*>(termInfo_));
  // Copied by length before the GString, which is the caller's to free, is released.
  std::string text(printed->str, printed->len);
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);

  art.columns = columns;
  std::size_t start = 0;
  // Stopping at the canvas height keeps a line break at the end from adding an empty row.
  while (start <= text.size() && static_cast<gint>(art.rows.size()) < rows) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // Each row becomes a span with other text beside it, so its colours must end with it.
    art.rows.push_back(text.substr(start, end - start) + "\x1B[0m");
    start = end + 1;
  }
  return &art;
}

}  // namespace qv::runner
