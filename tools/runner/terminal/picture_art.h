// The book's pictures drawn in character cells with libchafa, at the size
// they have beside the page's text in the reader's window (a character of
// body text is 10 by 22 pixels there), where the terminal can show colour.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv {

struct Book;

namespace runner {

struct PictureArt {
  std::int32_t columns = 0;
  std::vector<std::string> rows;  // each ends with every attribute reset
};

// How the terminal draws: from its TERM and COLORTERM and the locale's
// character set, or not at all.
struct ArtStyle {
  enum Colours : std::uint8_t { None, Sixteen, Indexed, Direct } colours = None;
  bool unicode = false;  // block and line symbols; else ASCII and colour alone
};
ArtStyle DetectArtStyle();

class PictureArtist {
 public:
  // Picture files are found relative to bookDirectory, as the book names them.
  PictureArtist(const Book& book, std::string bookDirectory, ArtStyle style);
  ~PictureArtist();
  PictureArtist(const PictureArtist&) = delete;
  PictureArtist& operator=(const PictureArtist&) = delete;

  // Bitmap resourceId drawn at most maxColumns wide; nullptr when it cannot
  // be (no colours, no libchafa, no readable file).
  const PictureArt* draw(std::int32_t resourceId, std::int32_t maxColumns);

 private:
  const Book& book_;
  std::string directory_;
  ArtStyle style_;
  std::map<std::int32_t, PictureArt> drawn_;  // by resource id, for one width
  std::int32_t drawnFor_ = 0;
  void* termInfo_ = nullptr;  // ChafaTermInfo
};

}  // namespace runner
}  // namespace qv
