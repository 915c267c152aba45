// Reading the directives of a book source into a BookSource.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

#include "tools/bookc/directives.h"
#include "tools/bookc/source.h"
#include "tools/bookc/text_rules.h"

namespace qv::bookc {
namespace {

constexpr int kMaxIndex = 32766;  // tables hold at most 32,767 entries (signed 16-bit counts)
constexpr int kMaxParagraph = 32767;
constexpr int kMaxValues = 256;   // a value index is one byte

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// Turns raw directives, taken in source order, into entries of book_. A problem is appended to
// diagnostics_ and reading goes on, so one pass reports as much as it can. What must outlast a
// single directive is kept here: the index each table expects next, and where each bitmap id,
// sound name, paragraph and header was first given. The references need their targets to outlive
// the parser.
class Parser {
 public:
  Parser(const std::string& fileName, BookSource& book, std::vector<Diagnostic>& diagnostics)
      : file_(fileName), book_(book), diagnostics_(diagnostics) {}

  void directive(const RawDirective& d);

 private:
  void error(Location at, std::string message) { diagnostics_.push_back(MakeDiagnostic(file_, at, std::move(message))); }

  // The arguments of the directive line and, where the directive continues
  // on its body lines, of those too.
  std::vector<Argument> arguments(const RawDirective& d, bool withBody);
  bool noBody(const RawDirective& d);
  bool count(const RawDirective& d, const std::vector<Argument>& args, std::size_t least, std::size_t most,
             const char* usage);

  std::optional<std::int64_t> number(const Argument& a, std::int64_t low, std::int64_t high, const char* what);
  std::optional<int> paragraphNumber(const Argument& a, const char* what);
  bool index(const Argument& a, std::size_t& next, const char* table, int& out);
  bool printable(const Argument& a, const char* what);

  void headerText(const RawDirective& d, TextField& field);
  void headerNumber(const RawDirective& d, NumberField& field, std::int64_t low, std::int64_t high, const char* what);
  bool once(const RawDirective& d, bool given);

  // Each table directive reads its index, then its other fields; an entry
  // whose index is right is kept even when a later field is wrong.
  void picture(const RawDirective& d);
  void pictureFields(const std::vector<Argument>& args, PictureSource& p);
  void pictureText(const Argument& a, PictureSource& p);
  void sound(const RawDirective& d);
  void soundFields(const std::vector<Argument>& args, SoundSource& s);
  void variable(const RawDirective& d);
  void variableFields(const RawDirective& d, const std::vector<Argument>& args, VariableSource& v);
  bool values(VariableSource& v, const std::vector<Argument>& args, std::size_t first);
  void restart(const RawDirective& d);
  void restartFields(const std::vector<Argument>& args, RestartSource& r);
  void paragraph(const RawDirective& d);

  const std::string& file_;
  BookSource& book_;
  std::vector<Diagnostic>& diagnostics_;
  // The index each table expects next. index() moves it on, even past a wrong index.
  std::size_t nextPicture_ = 0, nextSound_ = 0, nextVariable_ = 0, nextRestart_ = 0;
  std::map<int, Location> bitmapIds_;
  std::map<std::string, Location> soundNames_;
  std::map<int, Location> paragraphs_;
  // Holds just the place of each header, by directive name; whether it was given is told by the
  // field's own flag.
  std::map<std::string, Location> headerSeen_;
};

// Only @variable passes withBody: its arguments may run over several lines, which are split one by
// one and appended in order. SplitArguments gets the diagnostics, so it can report a malformed
// line even when the caller then gives up.
std::vector<Argument> Parser::arguments(const RawDirective& d, bool withBody) {
  std::vector<Argument> args = SplitArguments(d.rest, file_, diagnostics_);
  if (withBody) {
    for (const LinePiece& line : d.body) {
      std::vector<Argument> more = SplitArguments(line, file_, diagnostics_);
      args.insert(args.end(), more.begin(), more.end());
    }
  }
  return args;
}

bool Parser::noBody(const RawDirective& d) {
  if (d.body.empty()) return true;
  error(Trim(d.body.front()).at, "@" + d.name + " takes no body lines (a directive line starts with '@')");
  return false;
}

// Missing arguments are reported at the directive, a surplus one at its own place. Callers index
// args without further tests, so this has to pass first.
bool Parser::count(const RawDirective& d, const std::vector<Argument>& args, std::size_t least, std::size_t most,
                   const char* usage) {
  if (args.size() < least) {
    error(d.at, "@" + d.name + " needs " + usage);
    return false;
  }
  if (args.size() > most) {
    error(args[most].at, "unexpected argument " + Quoted(args[most].text) + ": @" + d.name + " takes " + usage);
    return false;
  }
  return true;
}

// std::from_chars reads base ten with an optional minus, and takes no plus sign, space or prefix.
// A quoted number is refused, as is one with anything after it: 12x stops at the x, so ptr is not
// end. nullopt means that the problem is already reported.
std::optional<std::int64_t> Parser::number(const Argument& a, std::int64_t low, std::int64_t high, const char* what) {
  std::int64_t value = 0;
  const char* begin = a.text.data();
  const char* end = begin + a.text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (a.quoted || a.text.empty() || ec == std::errc::invalid_argument || ptr != end) {
    error(a.at, std::string("expected ") + what + ", a number, not " + Quoted(a.text));
    return std::nullopt;
  }
  // On overflow from_chars leaves value at 0, which may lie inside low to high, so ec has to be
  // tested beside the range.
  if (ec == std::errc::result_out_of_range || value < low || value > high) {
    error(a.at, std::string(what) + " " + a.text + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return std::nullopt;
  }
  return value;
}

// P13 gives 13, the real paragraph number. A bare 13 gets the hint to write P13; a lone P or p13
// gets the general message.
std::optional<int> Parser::paragraphNumber(const Argument& a, const char* what) {
  if (a.quoted || a.text.size() < 2 || a.text[0] != 'P') {
    bool bare = !a.text.empty() && a.text.find_first_not_of("0123456789") == std::string::npos;
    error(a.at, bare ? std::string("a paragraph in a table is written with a P before its number: P") + a.text
                     : std::string("expected ") + what + ", written P and its number (P13), not " + Quoted(a.text));
    return std::nullopt;
  }
  Argument digits = a;
  // The digits get their own place, one column past the P, so that P0 is reported at the 0.
  digits.text = a.text.substr(1);
  digits.at.column += 1;
  std::optional<std::int64_t> n = number(digits, 1, kMaxParagraph, what);
  if (!n) return std::nullopt;
  return static_cast<int>(*n);
}

// Indices run from 0 in steps of one. After a wrong one the count goes on
// from it, so that one slip is reported once.
bool Parser::index(const Argument& a, std::size_t& next, const char* table, int& out) {
  // With 2 expected, a 5 is reported and next becomes 6, so a 6 after it passes. The refused entry
  // is not stored, but the report already makes the whole parse fail. When nothing is reported, an
  // entry's position in its vector equals its index.
  std::optional<std::int64_t> n = number(a, 0, kMaxIndex, table);
  if (!n) {
    ++next;  // taken as the one expected
    return false;
  }
  std::size_t expected = next;
  next = static_cast<std::size_t>(*n) + 1;
  if (*n != static_cast<std::int64_t>(expected)) {
    error(a.at, std::string(table) + " " + a.text + " is out of order: the next one is " + std::to_string(expected) +
                    " (indices run from 0 in steps of one)");
    return false;
  }
  out = static_cast<int>(*n);
  return true;
}

bool Parser::printable(const Argument& a, const char* what) {
  for (std::size_t i = 0; i < a.text.size(); ++i) {
    if (IsBookCharacter(a.text[i])) continue;
    Location at = a.at;
    // A quoted argument is placed at its opening quote while its text starts after it, hence the
    // extra column.
    at.column += static_cast<int>(i) + (a.quoted ? 1 : 0);
    error(at, std::string(what) + ": " + BadCharacterMessage(a.text[i]));
    return false;
  }
  return true;
}

// Callers pass the field's given flag and must set it once this returns true, or a second
// directive would go unnoticed. The second one is dropped whole, so the first value stands.
bool Parser::once(const RawDirective& d, bool given) {
  if (!given) {
    headerSeen_[d.name] = d.at;
    return true;
  }
  Location first = headerSeen_[d.name];
  error(d.at, "@" + d.name + " is given twice (first at line " + std::to_string(first.line) + ")");
  return false;
}

void Parser::headerText(const RawDirective& d, TextField& field) {
  if (!once(d, field.given)) return;
  field.given = true;
  field.at = d.at;
  // The text may start on the directive line and go on in the body: My on the first and an
  // indented Book on the next give My Book. Blank pieces are skipped because appendLine would add
  // a space for them.
  std::vector<LinePiece> pieces{Trim(d.rest)};
  for (const LinePiece& line : d.body) pieces.push_back(Trim(line));
  for (const LinePiece& piece : pieces)
    if (!piece.text.empty()) field.value.appendLine(piece.text, piece.at);
  if (field.value.text.empty()) {
    error(d.at, "@" + d.name + " needs a text");
    return;
  }
  ReportBadCharacters(file_, field.value, "@" + d.name, diagnostics_);
}

// An unreadable value leaves given set, so that a repeat is caught, and valid clear, so that
// paragraphTotal() falls back on the highest paragraph written.
void Parser::headerNumber(const RawDirective& d, NumberField& field, std::int64_t low, std::int64_t high,
                          const char* what) {
  if (!once(d, field.given) || !noBody(d)) return;
  field.given = true;
  field.at = d.at;
  std::vector<Argument> args = arguments(d, false);
  if (!count(d, args, 1, 1, what)) return;
  field.valueAt = args[0].at;
  if (std::optional<std::int64_t> n = number(args[0], low, high, what)) {
    field.value = *n;
    field.valid = true;
  }
}

// The pattern of the table directives: split, check the shape, check the index, fill the fields,
// store. Once the shape is right the index alone decides whether the entry is stored; fields that
// could not be read keep their defaults.
void Parser::picture(const RawDirective& d) {
  std::vector<Argument> args = arguments(d, false);
  if (!noBody(d) || !count(d, args, 5, 6, "INDEX BITMAP-ID NOMINAL-WIDTH NOMINAL-HEIGHT FILE [TEXT]")) return;
  PictureSource p;
  p.at = d.at;
  if (!index(args[0], nextPicture_, "picture index", p.index)) return;
  pictureFields(args, p);
  book_.pictures.push_back(std::move(p));
}

void Parser::pictureFields(const std::vector<Argument>& args, PictureSource& p) {
  // All three are read before any is tested, so that several bad numbers are reported in one run.
  std::optional<std::int64_t> id = number(args[1], 1, 65535, "bitmap id");
  std::optional<std::int64_t> width = number(args[2], 0, 32767, "nominal width");
  std::optional<std::int64_t> height = number(args[3], 0, 32767, "nominal height");
  if (!id || !width || !height) return;
  p.bitmapId = static_cast<int>(*id);
  p.bitmapIdAt = args[1].at;
  // Tested before the id is entered in bitmapIds_, so a second use of a reader's id gets this same
  // message, not the one about being used twice.
  if (IsReaderBitmapId(p.bitmapId)) {
    error(args[1].at, "bitmap id " + args[1].text + " belongs to the reader itself (" + ReaderBitmapIds() + ")");
    return;
  }
  // emplace leaves an existing entry alone, so on a clash it->second is still the first use. The
  // picture then keeps its bitmapId but gets no size, file or text.
  auto [it, fresh] = bitmapIds_.emplace(p.bitmapId, args[1].at);
  if (!fresh) {
    error(args[1].at,
          "bitmap id " + args[1].text + " is used twice (first at line " + std::to_string(it->second.line) + ")");
    return;
  }
  p.nominalWidth = static_cast<int>(*width);
  p.nominalHeight = static_cast<int>(*height);
  p.file = args[4].text;
  p.fileAt = args[4].at;
  if (args.size() == 6) pictureText(args[5], p);
}

// The text is optional, but an empty one in quotes is an error, since an empty p.text stands for
// not given.
void Parser::pictureText(const Argument& a, PictureSource& p) {
  if (a.text.empty()) {
    error(a.at, "a picture's text says what it shows: write it, or leave it out");
    return;
  }
  if (!printable(a, "picture text")) return;
  if (a.text.size() > static_cast<std::size_t>(kMaxPictureText)) {
    Location past = a.at;
    // Points at the first character too many: kMaxPictureText columns on, and one more for an
    // opening quote.
    past.column += kMaxPictureText + (a.quoted ? 1 : 0);
    error(past, "picture text of " + std::to_string(a.text.size()) + " characters; at most " +
                    std::to_string(kMaxPictureText) + " fit");
    return;
  }
  p.text = a.text;
}

void Parser::sound(const RawDirective& d) {
  std::vector<Argument> args = arguments(d, false);
  if (!noBody(d) || !count(d, args, 3, 3, "INDEX NAME FILE")) return;
  SoundSource s;
  s.at = d.at;
  if (!index(args[0], nextSound_, "sound index", s.index)) return;
  soundFields(args, s);
  book_.sounds.push_back(std::move(s));
}

// The first character must be a letter, the rest letters, digits or underscores: DOOR_2 passes,
// 2DOOR and Door do not. With lower case refused, two names cannot differ by case alone. A refused
// name leaves the entry's name and file empty.
void Parser::soundFields(const std::vector<Argument>& args, SoundSource& s) {
  const std::string& name = args[1].text;
  bool upper = !name.empty() && name[0] >= 'A' && name[0] <= 'Z' &&
               std::all_of(name.begin(), name.end(),
                           [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
  if (!upper) {
    error(args[1].at, "sound name " + Quoted(name) + " must be an upper-case resource name (A to Z, 0 to 9, _)");
    return;
  }
  auto [it, fresh] = soundNames_.emplace(name, args[1].at);
  if (!fresh) {
    error(args[1].at, "sound name " + name + " is used twice (first at line " + std::to_string(it->second.line) + ")");
    return;
  }
  s.name = name;
  s.nameAt = args[1].at;
  s.file = args[2].text;
  s.fileAt = args[2].at;
}

// Body lines continue the arguments, so noBody() is not called. Passing args.size() as the most
// turns off the upper limit; variableFields() checks what follows the kind.
void Parser::variable(const RawDirective& d) {
  std::vector<Argument> args = arguments(d, true);
  if (!count(d, args, 3, args.size(), "NUMBER NAME KIND [limit N] [min N] describe PNUMBER [values VALUE...]")) return;
  VariableSource v;
  v.at = d.at;
  if (!index(args[0], nextVariable_, "variable", v.number)) return;
  variableFields(d, args, v);
  book_.variables.push_back(std::move(v));
}

// After the name and kind come keyword and value pairs in any order, except that values must be
// last because it takes every remaining argument. The kind must be settled first, since values()
// reads the list by it. The first problem ends the reading.
void Parser::variableFields(const RawDirective& d, const std::vector<Argument>& args, VariableSource& v) {
  if (args[1].text.empty()) {
    error(args[1].at, "a variable needs a name");
    return;
  }
  if (!printable(args[1], "variable name")) return;
  v.name = args[1].text;
  const std::string& kind = args[2].text;
  if (kind == "text") {
    v.kind = kTextVariable;
  } else if (kind == "number") {
    v.kind = kNumberVariable;
  } else if (kind == "picture") {
    v.kind = kPictureVariable;
  } else {
    error(args[2].at, "unknown kind " + Quoted(kind) + ": a variable is text, number or picture");
    return;
  }
  bool minimumGiven = false;
  bool describeGiven = false;
  // Each step takes a pair: in limit 3 describe P5, limit is args[3] with its 3 in args[4], and
  // describe is args[5] with P5 in args[6].
  for (std::size_t i = 3; i < args.size(); i += 2) {
    const Argument& key = args[i];
    if (key.text == "values" && !key.quoted) {
      v.valuesGiven = true;
      v.valuesAt = key.at;
      if (!values(v, args, i + 1)) return;
      break;
    }
    bool known = !key.quoted && (key.text == "limit" || key.text == "min" || key.text == "describe");
    if (!known) {
      error(key.at, "unexpected " + Quoted(key.text) + " in @variable: expected limit, min, describe or values");
      return;
    }
    if (i + 1 >= args.size()) {
      error(key.at, key.text + " needs a value");
      return;
    }
    const Argument& value = args[i + 1];
    // Refers to the flag of this keyword, so that one test and one assignment serve all three.
    bool& given = key.text == "limit" ? v.limitGiven : key.text == "min" ? minimumGiven : describeGiven;
    if (given) {
      error(key.at, key.text + " is given twice");
      return;
    }
    given = true;
    if (key.text == "limit") {
      std::optional<std::int64_t> n = number(value, 0, 32767, "value limit");
      if (!n) return;
      v.limit = static_cast<int>(*n);
      v.limitAt = value.at;
    } else if (key.text == "min") {
      std::optional<std::int64_t> n = number(value, -32768, 32767, "value minimum");
      if (!n) return;
      v.minimum = static_cast<int>(*n);
    } else {
      std::optional<int> p = paragraphNumber(value, "a description paragraph");
      if (!p) return;
      v.describe = *p;
      v.describeAt = value.at;
    }
  }
  if (!describeGiven) {
    error(d.at, "variable " + args[0].text + " needs its description paragraph: describe P and its number");
    return;
  }
  // For text and picture variables the limit is the length of the list: limit 3 with values a b is
  // refused, 3 against 2, and without a limit it becomes 2. A list left out has length 0. A number
  // variable has nothing to count, so its limit must be written.
  int listed = static_cast<int>(v.values.size());
  if (v.kind == kNumberVariable) {
    if (v.valuesGiven) {
      error(v.valuesAt, "a number variable has no value list");
      return;
    }
    if (!v.limitGiven) {
      error(d.at, "a number variable must give its value limit: limit N");
      return;
    }
  } else if (v.limitGiven && v.limit != listed) {
    error(v.limitAt, "limit " + std::to_string(v.limit) + " does not match the " + std::to_string(listed) +
                         " values of the list");
    return;
  } else {
    v.limit = listed;
  }
}

// v.kind decides how the arguments are read: as picture indices, or as texts and ranges. A picture
// index is tested only against kMaxIndex here, since pictures may be written further down. On
// false, the values read so far stay in v.
bool Parser::values(VariableSource& v, const std::vector<Argument>& args, std::size_t first) {
  if (first >= args.size()) {
    error(v.valuesAt, "values needs at least one value");
    return false;
  }
  if (v.kind == kNumberVariable) return true;  // reported by the caller
  for (std::size_t i = first; i < args.size(); ++i) {
    const Argument& a = args[i];
    if (v.kind == kPictureVariable) {
      std::optional<std::int64_t> n = number(a, 0, kMaxIndex, "a picture index");
      if (!n) return false;
      v.values.push_back({"", static_cast<int>(*n), a.at});
    } else {
      long long low = 0;
      long long high = 0;
      char tail = 0;
      // A range such as -1..2 stands for the texts -1, 0, 1 and 2. sscanf returns 2 only when
      // nothing follows the second number; with a tail it returns 3. The character test keeps out
      // the spaces and plus signs that %lld would accept. A quoted "1..5" is a plain text value.
      if (!a.quoted && std::sscanf(a.text.c_str(), "%lld..%lld%c", &low, &high, &tail) == 2 &&
          a.text.find("..") != std::string::npos && a.text.find_first_not_of("-0123456789.") == std::string::npos) {
        if (low > high) {
          error(a.at, "range " + a.text + " runs backwards");
          return false;
        }
        // In unsigned arithmetic: the ends may be anywhere in 64 bits (a
        // number too long for them reads as the largest), and high - low
        // then still comes out exact.
        if (static_cast<unsigned long long>(high) - static_cast<unsigned long long>(low) >=
            static_cast<unsigned long long>(kMaxValues)) {
          // The difference is one less than the count: 0..255 gives 255 and makes 256 values,
          // which fit; 0..256 gives 256 and is refused.
          error(a.at, "range " + a.text + " is longer than a value list may be (" + std::to_string(kMaxValues) + ")");
          return false;
        }
        for (long long n = low; n <= high; ++n) v.values.push_back({std::to_string(n), 0, a.at});
      } else {
        if (!printable(a, "value")) return false;
        v.values.push_back({a.text, 0, a.at});
      }
    }
    // Tested after each argument because several add up: two ranges of 200 values pass one by one
    // but make 400.
    if (v.values.size() > static_cast<std::size_t>(kMaxValues)) {
      error(v.valuesAt, "a value list holds at most " + std::to_string(kMaxValues) +
                            " values (a variable's value index is one byte)");
      return false;
    }
  }
  return true;
}

void Parser::restart(const RawDirective& d) {
  std::vector<Argument> args = arguments(d, false);
  if (!noBody(d) || !count(d, args, 2, 3, "NUMBER PNUMBER [NAME]")) return;
  RestartSource r;
  r.at = d.at;
  if (!index(args[0], nextRestart_, "restart point", r.number)) return;
  restartFields(args, r);
  book_.restarts.push_back(std::move(r));
}

// Only the form and range of the paragraph number are checked here, not that the paragraph exists.
// Without a third argument the name stays empty.
void Parser::restartFields(const std::vector<Argument>& args, RestartSource& r) {
  std::optional<int> p = paragraphNumber(args[1], "the paragraph of the restart point");
  if (!p) return;
  r.paragraph = *p;
  r.paragraphAt = args[1].at;
  if (args.size() == 3) {
    if (!printable(args[2], "restart point name")) return;
    r.name = args[2].text;
  }
}

// Unlike table entries, paragraphs may come in any order and with gaps here; only a repeated
// number is refused. An error in the directive line drops the whole paragraph, body included.
void Parser::paragraph(const RawDirective& d) {
  std::vector<Argument> args = arguments(d, false);
  if (!count(d, args, 1, 2, "its NUMBER and, for an ending, the word ending")) return;
  std::optional<std::int64_t> n = number(args[0], 1, kMaxParagraph, "paragraph number");
  if (!n) return;
  ParagraphSource p;
  p.at = d.at;
  p.number = static_cast<int>(*n);
  if (args.size() == 2) {
    if (args[1].quoted || args[1].text != "ending") {
      error(args[1].at, "unexpected argument " + Quoted(args[1].text) +
                            ": after the paragraph number only the word ending may stand");
      return;
    }
    p.ending = true;
  }
  // Entered only after the whole line has been checked, so a paragraph dropped for a wrong word
  // does not turn a later one with its number into a repeat.
  auto [it, fresh] = paragraphs_.emplace(p.number, d.at);
  if (!fresh) {
    error(args[0].at, "paragraph " + args[0].text + " is written twice (first at line " +
                          std::to_string(it->second.line) + ")");
    return;
  }
  // Lines go in untrimmed, unlike those of a header. Each character keeps its line and column, so
  // a problem in the joined text can still be placed in the source.
  for (const LinePiece& line : d.body) p.text.appendLine(line.text, line.at);
  book_.paragraphs.push_back(std::move(p));
}

void Parser::directive(const RawDirective& d) {
  const std::string& n = d.name;
  if (n == "paragraph") return paragraph(d);
  if (n == "picture") return picture(d);
  if (n == "sound") return sound(d);
  if (n == "variable") return variable(d);
  if (n == "restart") return restart(d);
  if (n == "title") return headerText(d, book_.title);
  if (n == "copyright") return headerText(d, book_.copyright);
  if (n == "language") return headerText(d, book_.language);
  if (n == "author") return headerText(d, book_.author);
  if (n == "blurb") return headerText(d, book_.blurb);
  if (n == "web") return headerText(d, book_.web);
  if (n == "contact") return headerText(d, book_.contact);
  if (n == "support") return headerText(d, book_.support);
  // The upper end is the largest unsigned 32-bit number; the field holds 64 bits, so it fits.
  if (n == "reserved") return headerNumber(d, book_.reserved, 0, 4294967295LL, "the reserved number");
  if (n == "presenter-picture") return headerNumber(d, book_.presenterPicture, 0, kMaxIndex, "a picture index");
  if (n == "title-picture") return headerNumber(d, book_.titlePicture, 0, kMaxIndex, "a picture index");
  if (n == "paragraphs") return headerNumber(d, book_.paragraphCount, 1, kMaxParagraph, "the number of paragraphs");
  // A line of binary can make a very long name: the start of it is enough.
  constexpr std::size_t kNameShown = 40;
  error(d.at, "unknown directive @" + (n.size() > kNameShown ? std::string(n.substr(0, kNameShown)) + "..." : std::string(n)));
}

}  // namespace

// Compares counts instead of testing for empty, so diagnostics already in the vector do not fail
// this parse. What SplitDirectives reports counts as well. book is filled as far as possible even
// when the result is false.
bool ParseBookSource(std::string_view source, const std::string& fileName, BookSource& book,
                     std::vector<Diagnostic>& diagnostics) {
  std::size_t before = diagnostics.size();
  book.fileName = fileName;
  Parser parser(fileName, book, diagnostics);
  for (const RawDirective& d : SplitDirectives(source, fileName, diagnostics)) parser.directive(d);
  return diagnostics.size() == before;
}

}  // namespace qv::bookc
