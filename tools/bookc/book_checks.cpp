// The checks across a book's tables, and of every paragraph's text.
#include <algorithm>
#include <initializer_list>
#include <set>

#include "shell/builtin_pages.h"
#include "tools/bookc/source.h"
#include "tools/bookc/text_checks.h"

namespace qv::bookc {
namespace {

constexpr int kNumberTextLength = 7;  // " -32768", as <l> shows a number
// Each restart point keeps a snapshot of two bytes of every variable, in the
// state file and again in the reader's memory: at every table's limit that
// would be 2 GB (and past what the state file's layout can count).
constexpr std::int64_t kMostSnapshotBytes = 8 << 20;

// The test is whether the directive was given, so one with an empty text passes. A missing
// directive has no place in the source, so it is reported at 1:1 and sorts to the front of the
// book's problems.
void RequireText(const BookSource& book, const TextField& field, const char* name, std::vector<Diagnostic>& d) {
  if (!field.given) d.push_back(MakeDiagnostic(book.fileName, {1, 1}, std::string("the book needs @") + name));
}

// A picture number is an index counted from 0: with three pictures in the table, 0 to 2 pass and 3
// is reported at the number itself. A field that was given but holds no valid number adds no
// report here.
void RequirePicture(const BookSource& book, const NumberField& field, const char* name, std::vector<Diagnostic>& d) {
  if (!field.given) {
    d.push_back(MakeDiagnostic(book.fileName, {1, 1}, std::string("the book needs @") + name));
  } else if (field.valid && (field.value < 0 || field.value >= static_cast<std::int64_t>(book.pictures.size()))) {
    d.push_back(MakeDiagnostic(book.fileName, field.valueAt,
                               "picture " + std::to_string(field.value) + " is not in the picture table"));
  }
}

struct HeaderText {
  const TextField* field;
  const char* name;
};

// What one of the reader's pages shows of the header must fit its page
// buffer; reported where the room runs out.
void CheckHeaderRoom(const BookSource& book, const char* page, std::int32_t room,
                     std::initializer_list<HeaderText> texts, std::vector<Diagnostic>& d) {
  // The first pass only sums the lengths, and a total equal to room still fits. The second pass
  // runs when the sum is too large, to find the character to point at. With room 10 and texts of
  // 4, 5 and 6 characters, left goes 10, 6, 1, so the third text crosses at offset 1.
  std::size_t total = 0;
  for (const HeaderText& t : texts) total += t.field->value.text.size();
  if (total <= static_cast<std::size_t>(room)) return;
  std::string names;
  std::size_t left = static_cast<std::size_t>(room);
  const HeaderText* crossing = nullptr;
  std::size_t at = 0;
  std::size_t i = 0;
  for (const HeaderText& t : texts) {
    ++i;
    // With three texts this builds "@a, @b and @c". The test for an empty names comes first, so a
    // single text gets no " and " although it is also the last.
    names += std::string(names.empty() ? "" : i == texts.size() ? " and " : ", ") + "@" + t.name;
    std::size_t length = t.field->value.text.size();
    // A text that exactly fills the rest does not cross; the next one that is not empty then does,
    // at offset 0. Only the first crossing is kept, so the order of texts in the call decides
    // which directive is blamed.
    if (crossing == nullptr && length > left) {
      crossing = &t;
      at = left;
    }
    // The loop goes on after the crossing because the message names every text of the page; left
    // stays 0 from there.
    left = length > left ? 0 : left - length;
  }
  // crossing cannot be null here: if each text had fitted in what was left, the total would not
  // have exceeded room.
  d.push_back(MakeDiagnostic(book.fileName, crossing->field->value.place(at),
                             names + (texts.size() > 1 ? " take " : " takes ") + std::to_string(total) +
                                 " characters" + (texts.size() > 1 ? " together" : "") + "; the " + page +
                                 " shows at most " + std::to_string(room) + " (this character crosses)"));
}

void CheckParagraphRef(const BookSource& book, int paragraph, Location at, const char* what,
                       std::vector<Diagnostic>& d) {
  // Only the upper bound is tested here, and the last paragraph itself is a good target.
  if (paragraph > book.paragraphTotal())
    d.push_back(MakeDiagnostic(book.fileName, at,
                               std::string(what) + " P" + std::to_string(paragraph) + " is beyond the last paragraph (" +
                                   std::to_string(book.paragraphTotal()) + ")"));
}

// Gathers the table sizes and text lengths that CheckParagraphText needs, so that they are worked
// out once for the book and not again for each paragraph. The two length lists run parallel to the
// book's tables: entry i belongs to variable or restart point i.
TextContext MakeTextContext(const BookSource& book) {
  TextContext c;
  c.paragraphs = book.paragraphTotal();
  c.variables = static_cast<int>(book.variables.size());
  c.restartPoints = static_cast<int>(book.restarts.size());
  c.pictures = static_cast<int>(book.pictures.size());
  c.sounds = static_cast<int>(book.sounds.size());
  for (const VariableSource& v : book.variables) {
    // A number counts with its widest form and a text variable with its longest value. A picture
    // variable, or a text variable without values, stays at 0.
    int longest = 0;
    if (v.kind == kNumberVariable) longest = kNumberTextLength;
    if (v.kind == kTextVariable)
      for (const ValueSource& value : v.values) longest = std::max(longest, static_cast<int>(value.text.size()));
    c.valueLengths.push_back(longest);
  }
  for (const RestartSource& r : book.restarts) c.restartNameLengths.push_back(static_cast<int>(r.name.size()));
  return c;
}

}  // namespace

// Runs every check even after one has failed, so that one compilation shows as many problems as it
// can. Reports are appended in the order of the checks; CompileFrom sorts them by place afterwards
// and builds no tables if there are any.
void CheckBook(const BookSource& book, std::vector<Diagnostic>& d) {
  RequireText(book, book.title, "title", d);
  RequireText(book, book.copyright, "copyright", d);
  RequireText(book, book.language, "language", d);
  RequireText(book, book.author, "author", d);
  RequireText(book, book.blurb, "blurb", d);
  RequireText(book, book.web, "web", d);
  RequireText(book, book.contact, "contact", d);
  RequireText(book, book.support, "support", d);
  RequirePicture(book, book.presenterPicture, "presenter-picture", d);
  RequirePicture(book, book.titlePicture, "title-picture", d);
  // The support text counts towards all three pages, so a single overlong one can be reported up
  // to three times, each time with another page and room.
  CheckHeaderRoom(book, "credits page", kCreditsPageHeaderRoom,
                  {{&book.title, "title"}, {&book.author, "author"}, {&book.contact, "contact"},
                   {&book.support, "support"}, {&book.copyright, "copyright"}, {&book.blurb, "blurb"}},
                  d);
  CheckHeaderRoom(book, "version page", kVersionPageHeaderRoom,
                  {{&book.web, "web"}, {&book.title, "title"}, {&book.support, "support"}}, d);
  CheckHeaderRoom(book, "hints page", kHintsPageHeaderRoom, {{&book.support, "support"}}, d);

  // Collects the numbers that have a @paragraph of their own, for the test of the fixed paragraphs
  // below.
  std::set<int> written;
  for (const ParagraphSource& p : book.paragraphs) {
    written.insert(p.number);
    // Without a valid @paragraphs there is no number to compare with, so the test is left out.
    if (book.paragraphCount.valid && p.number > book.paragraphCount.value)
      d.push_back(MakeDiagnostic(book.fileName, p.at,
                                 "paragraph " + std::to_string(p.number) + " is beyond @paragraphs " +
                                     std::to_string(book.paragraphCount.value)));
  }
  static const char* const kFixed[] = {"the start of the book", "the restart page", "the objective", "the credits"};
  // kFixed[0] describes paragraph 2, so the bounds of this loop and the length of the list have to
  // change together.
  for (int n = 2; n <= 5; ++n) {
    if (written.count(n) == 0)
      d.push_back(MakeDiagnostic(book.fileName, {1, 1},
                                 "the book needs @paragraph " + std::to_string(n) + ", " + kFixed[n - 2]));
  }

  for (const VariableSource& v : book.variables) {
    // The description paragraph is checked for variables of every kind; the loop below it is for
    // picture variables alone.
    CheckParagraphRef(book, v.describe, v.describeAt, "description paragraph", d);
    if (v.kind != kPictureVariable) continue;
    for (const ValueSource& value : v.values)
      if (value.picture >= static_cast<int>(book.pictures.size()))
        d.push_back(MakeDiagnostic(book.fileName, value.at,
                                   "picture " + std::to_string(value.picture) + " is not in the picture table"));
  }
  for (const RestartSource& r : book.restarts)
    CheckParagraphRef(book, r.paragraph, r.paragraphAt, "restart paragraph", d);
  auto variables = static_cast<std::int64_t>(book.variables.size());
  // The product is formed in 64 bits, so large tables cannot wrap it. Snapshots of exactly
  // kMostSnapshotBytes are still accepted.
  if (variables > 0 && 2 * variables * static_cast<std::int64_t>(book.restarts.size()) > kMostSnapshotBytes) {
    // Reported at the first point past the bound.
    const RestartSource& r = book.restarts[static_cast<std::size_t>(kMostSnapshotBytes / (2 * variables))];
    d.push_back(MakeDiagnostic(
        book.fileName, r.at,
        "restart point *" + std::to_string(r.number) + " takes the restart snapshots past " +
            std::to_string(kMostSnapshotBytes) + " bytes: each restart point keeps 2 bytes of each of the " +
            std::to_string(variables) + " variables (variables times restart points at most " +
            std::to_string(kMostSnapshotBytes / 2) + ")"));
  }

  TextContext context = MakeTextContext(book);
  for (const ParagraphSource& p : book.paragraphs) CheckParagraphText(book.fileName, p, context, d);
}

}  // namespace qv::bookc
