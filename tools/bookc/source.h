// A book source as written: every directive with the place it was written,
// before the tables are built. The compiler's checks and the authoring tools
// (lint, story map) read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bookc/bookc.h"

namespace qv::bookc {

struct Location {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in bytes
};

// A text joined from one or more source lines, with the place of each of
// its characters, so that a problem inside it is reported where it stands.
struct PlacedText {
  std::string text;
  std::vector<Location> at;  // one per character of text

  void append(char c, Location where) {
    text.push_back(c);
    at.push_back(where);
  }
  // Adds a source line that starts at start, after a space (placed just
  // past the last character) when the text is not empty.
  void appendLine(std::string_view line, Location start);
  // The place of character i; past the end, just after the last character.
  Location place(std::size_t i) const;
};

struct TextField {
  bool given = false;
  Location at;  // the directive
  PlacedText value;
};

struct NumberField {
  bool given = false;
  bool valid = false;  // given, and its value could be read
  Location at;       // the directive
  Location valueAt;  // its argument
  std::int64_t value = 0;
};

struct PictureSource {
  Location at;
  int index = 0;
  int bitmapId = 0;
  Location bitmapIdAt;
  int nominalWidth = 0;
  int nominalHeight = 0;
  std::string file;
  Location fileAt;
  std::string text;  // what it shows; empty when not given
};

struct SoundSource {
  Location at;
  int index = 0;
  std::string name;
  Location nameAt;
  std::string file;
  Location fileAt;
};

struct ValueSource {
  std::string text;  // a text variable's value
  int picture = 0;   // a picture variable's value
  Location at;
};

struct VariableSource {
  Location at;
  int number = 0;
  std::string name;
  VariableKind kind = kTextVariable;
  bool limitGiven = false;
  int limit = 0;
  Location limitAt;
  int minimum = 0;
  int describe = 0;  // the real paragraph number
  Location describeAt;
  bool valuesGiven = false;
  Location valuesAt;
  std::vector<ValueSource> values;
};

struct RestartSource {
  Location at;
  int number = 0;
  int paragraph = 0;  // the real paragraph number
  Location paragraphAt;
  std::string name;
};

struct ParagraphSource {
  Location at;
  int number = 0;
  bool ending = false;  // written `@paragraph N ending`: the story may stop here
  PlacedText text;  // body lines joined by single spaces, as written
};

struct BookSource {
  std::string fileName;
  TextField title, copyright, language, author, blurb, web, contact, support;
  NumberField reserved, presenterPicture, titlePicture, paragraphCount;
  std::vector<PictureSource> pictures;
  std::vector<SoundSource> sounds;
  std::vector<VariableSource> variables;
  std::vector<RestartSource> restarts;
  std::vector<ParagraphSource> paragraphs;  // in the order written

  // The number of paragraphs: @paragraphs, or the highest written.
  int paragraphTotal() const;
};

// Reads the directives. Reports what a single directive gets wrong (syntax,
// numbers, order of indices, duplicates); the checks across tables and of
// paragraph text are CheckBook's. False when anything was reported.
bool ParseBookSource(std::string_view source, const std::string& fileName, BookSource& book,
                     std::vector<Diagnostic>& diagnostics);

// Every check across the tables and of the paragraph texts.
void CheckBook(const BookSource& book, std::vector<Diagnostic>& diagnostics);

Diagnostic MakeDiagnostic(const std::string& file, Location where, std::string message);

}  // namespace qv::bookc
