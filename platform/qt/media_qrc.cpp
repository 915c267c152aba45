// Writes the Qt resource list that embeds the carried book's media in the
// program: every bitmap of its table as bitmap/<id>.bmp (the book's pictures
// and the reader's own bar images), every sound as sound/<NAME>.wav, and the
// icon as icon/<id>.png, each from the file its table names.
//
//   qv_media_qrc BOOK-DIRECTORY ICON-FILE OUTPUT.qrc
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "book/data/carried_book.h"
#include "book/reader_images.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: qv_media_qrc BOOK-DIRECTORY ICON-FILE OUTPUT.qrc\n";
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path bookDir = fs::absolute(argv[1]);
  const qv::Book& book = qv::CarriedBook();

  std::ostringstream qrc;
  std::set<std::string> aliases;
  auto add = [&](const std::string& alias, const fs::path& file) {
    if (!aliases.insert(alias).second) return;  // a name given twice keeps its first file
    qrc << "  <file alias=\"" << Escaped(alias) << "\">" << Escaped(file.lexically_normal().string()) << "</file>\n";
  };
  qrc << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
  for (std::int32_t i = 0; i < book.bitmapCount; ++i)
    add("bitmap/" + std::to_string(book.bitmaps[i].id) + ".bmp", bookDir / book.bitmaps[i].file);
  for (std::int32_t i = 0; i < book.soundCount; ++i)
    add("sound/" + std::string(book.sounds[i].name) + ".wav", bookDir / book.sounds[i].file);
  add("icon/" + std::to_string(qv::kIconImage) + ".png", fs::absolute(argv[2]));
  qrc << "</qresource>\n</RCC>\n";

  // Rewritten only when it changes, so that the resources are not compiled again for nothing.
  std::string text = qrc.str();
  std::ifstream old(argv[3], std::ios::binary);
  std::string oldText((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (oldText == text) return 0;
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << text;
  return out ? 0 : 1;
}
