/*
 * Makes the source text of a gamebook of a chosen size from a seed, and can write it to a
 * directory with one tiny picture and one silent sound. Counts left open are first scaled from the
 * number of paragraphs and checked. Generator then plans the story's links, variables and restart
 * points before it writes anything, because the tables at the head name paragraphs that come
 * later. Page gathers and measures one paragraph's tokens, and the finished lines collect in a
 * single string. The random choices share one sequence, so adding, dropping or moving a draw
 * changes what is generated after it.
 */
#include "tests/generator/large_book.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace qv::gen {
namespace {

// The full-sized book the tables scale from.
constexpr double kBaseParagraphs = 1372;
constexpr double kBaseVariables = 141;
constexpr double kBaseRestartPoints = 19;
constexpr double kBasePictures = 183;
constexpr double kBaseSounds = 72;

constexpr int kFirstDescription = 11;  // 8 to 10 are empty pages
// With 40 paragraphs and many variables, 10 pages go to descriptions and the story keeps
// paragraphs 21 to 40, which is exactly this many.
constexpr int kStoryMinimum = 20;
constexpr int kHeaderPictures = 3;     // the map, the presenter, the title
constexpr int kPageBudget = 2100;      // assembled characters, under the reader's 2,151
constexpr int kMostOffered = 90;       // restart buttons on the restart page, under its 100 hotwords
constexpr int kLineWidth = 76;

// splitmix64: the same numbers on every machine for the same seed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1. For n of 1 or less it gives 0 without taking a number from the sequence, so
  // the bound also decides which numbers the later draws get.
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // Both ends are included: between(2, 4) gives 2, 3 or 4.
  int between(int low, int high) { return low + below(high - low + 1); }
  bool chance(double p) { return static_cast<double>(next() >> 11) * 0x1.0p-53 < p; }
  // The top 53 bits, as many as a double holds exactly, scaled to a fraction from 0 up to but not
  // including 1.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

// Words drawn by rank, as often as a Zipf law says: the common ones short
// and English, the rarer ones made of syllables and longer.
class Vocabulary {
 public:
  // Fills the ranks in order: the common words first, then made-up words of two syllables below
  // rank 1500, three below 7000 and four up to 12000. A spelling already taken is drawn again, so
  // each band must stay smaller than the number of spellings its syllables can make, or the loop
  // would not end. The 47 syllables give at most 2,209 pairs.
  explicit Vocabulary(Random& random) {
    static constexpr const char* kCommon[] = {
        "the",   "of",    "and",   "to",    "a",     "in",    "you",   "is",    "it",    "that",  "he",
        "was",   "for",   "on",    "are",   "with",  "as",    "his",   "they",  "at",    "be",    "this",
        "from",  "have",  "or",    "by",    "one",   "had",   "not",   "but",   "what",  "all",   "were",
        "when",  "we",    "there", "can",   "an",    "your",  "which", "their", "said",  "if",    "do",
        "will",  "each",  "about", "how",   "up",    "out",   "them",  "then",  "she",   "many",  "some",
        "so",    "these", "would", "other", "into",  "has",   "more",  "her",   "two",   "like",  "him",
        "see",   "time",  "could", "no",    "make",  "than",  "first", "been",  "its",   "who",   "now",
        "door",  "my",    "made",  "over",  "did",   "down",  "only",  "way",   "find",  "use",   "may",
        "water", "long",  "little", "very", "after", "road",  "stone", "just",  "where", "most",  "know"};
    static constexpr const char* kSyllables[] = {
        "an", "ar", "el", "en", "or", "un", "is", "ka", "lo", "mi", "ne", "ro", "sa", "ti", "vu", "dra", "gor",
        "thi", "wen", "bel", "cor", "fen", "hal", "mar", "nor", "pel", "qui", "rim", "sel", "tor", "val", "wyn",
        "zen", "ash", "bri", "cal", "dun", "esk", "fro", "gla", "hem", "ith", "jor", "kel", "lum", "mos", "nim"};
    std::unordered_set<std::string> taken;
    for (const char* w : kCommon) {
      words_.emplace_back(w);
      taken.insert(w);
    }
    constexpr int kRanks = 12000;
    while (static_cast<int>(words_.size()) < kRanks) {
      int rank = static_cast<int>(words_.size());
      int syllables = rank < 1500 ? 2 : rank < 7000 ? 3 : 4;
      std::string w;
      for (int i = 0; i < syllables; ++i) w += kSyllables[random.below(static_cast<int>(std::size(kSyllables)))];
      if (taken.insert(w).second) words_.push_back(w);
    }
    double sum = 0;
    // Running sums of the weights 1 / (rank + 2.7): 0.370 for the first word, 0.641 with the
    // second, and so on. They rise strictly, which the binary search in draw needs.
    for (std::size_t r = 0; r < words_.size(); ++r) {
      sum += 1.0 / (static_cast<double>(r) + 2.7);
      cumulative_.push_back(sum);
    }
  }

  const std::string& draw(Random& random) const {
    // Picks a point below the total and finds the first running sum above it: 0.3 falls to rank 0,
    // 0.5 to rank 1. The product may round up to the total itself, where the search gives the end;
    // the min turns that into the last word.
    double at = random.unit() * cumulative_.back();
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), at);
    std::size_t rank = std::min(static_cast<std::size_t>(it - cumulative_.begin()), words_.size() - 1);
    return words_[rank];
  }

  // A word of at least three letters, for names, labels and answers.
  const std::string& noun(Random& random) const {
    // Draws again until the word is long enough, so one call may use several random numbers.
    for (;;) {
      const std::string& w = draw(random);
      if (w.size() >= 3) return w;
    }
  }

 private:
  std::vector<std::string> words_;
  std::vector<double> cumulative_;
};

std::string Capital(std::string w) {
  // Changes only a leading a to z; a word that starts otherwise comes back as it was.
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = static_cast<char>(w[0] - 'a' + 'A');
  return w;
}

std::string Num(std::int64_t n) { return std::to_string(n); }

// A paragraph's text as the words (and whole commands) it is written with.
class Page {
 public:
  void add(std::string token) {
    // The length is kept as tokens arrive, so that body can ask for it before every word.
    length_ += static_cast<int>(token.size()) + 1;
    tokens_.push_back(std::move(token));
  }
  void add(const Page& other) {
    for (const std::string& t : other.tokens_) add(t);
  }
  int length() const { return length_; }  // as assembled: each word and its space
  std::int64_t words() const {
    std::int64_t n = 0;
    // A token counts as one word plus one for each space inside it, commands included: <m "Go to
    // the door" 151> counts as 6.
    for (const std::string& t : tokens_) n += 1 + std::count(t.begin(), t.end(), ' ');
    return n;
  }
  // Body lines of about kLineWidth characters; a command is never split.
  void write(std::string& out) const {
    int column = 0;
    for (const std::string& t : tokens_) {
      // The space before the token counts too: at column 70 a token of 5 characters just fits in
      // 76, and one of 6 starts a new line. A token wider than a whole line gets a line to itself.
      if (column > 0 && column + 1 + static_cast<int>(t.size()) > kLineWidth) {
        out += '\n';
        column = 0;
      } else if (column > 0) {
        out += ' ';
        ++column;
      }
      out += t;
      column += static_cast<int>(t.size());
    }
    out += '\n';
  }

 private:
  std::vector<std::string> tokens_;
  int length_ = 0;
};

enum class VariableKind : std::uint8_t { Item, Valued, Number };

// One entry of the variable table, with the two story paragraphs where it is used. These are story
// indexes from 0, not paragraph numbers.
struct Variable {
  VariableKind kind = VariableKind::Item;
  std::string name;
  int values = 0;  // Valued: the length of its list
  int setAt = 0;   // story index of the paragraph that sets it
  int testedAt = 0;
};

class Generator {
 public:
  Generator(const LargeBookShape& shape, const LargeBookMedia& media)
      : shape_(shape), media_(media), random_(shape.seed), words_(random_) {}

  // The order matters: plan fills what all the later steps read, fixedPages counts the restart
  // points that offered_ reports, and the pages are appended in the order of their numbers. Moving
  // out_ into the book leaves the generator spent, so it runs once.
  LargeBook run() {
    plan();
    LargeBook book;
    book.shape = shape_;
    header();
    tables();
    fixedPages();
    book.offered = offered_;
    descriptions();
    story();
    book.source = std::move(out_);
    book.words = words_total_;
    return book;
  }

 private:
  int storyParagraph(int s) const { return storyFirst_ + s; }

  // The first paragraph at or after s that is not an ending, round the story.
  int notEnding(int s) const {
    // The search goes on from the end to the start. Story index 0 is never made an ending, so one
    // is always found.
    for (int i = 0; i < storyCount_; ++i) {
      int t = (s + i) % storyCount_;
      if (!ending_[static_cast<std::size_t>(t)]) return t;
    }
    return 0;
  }

  void plan() {
    // Descriptions take at most a third of the paragraphs from 11 on, and the rest is the story.
    // At 1,372 paragraphs and 141 variables they fill 11 to 151, and the story has 1,221
    // paragraphs from 152. ResolveShape checks the story's size with the same formula, so the two
    // must change together.
    descriptionCount_ = std::min(shape_.variables, (shape_.paragraphs - kFirstDescription + 1) / 3);
    storyFirst_ = kFirstDescription + descriptionCount_;
    storyCount_ = shape_.paragraphs - storyFirst_ + 1;
    auto size = static_cast<std::size_t>(storyCount_);
    ending_.assign(size, 0);
    // The first paragraph is left out, so the story always goes on from its start.
    for (int s = 1; s + 1 < storyCount_; ++s) ending_[static_cast<std::size_t>(s)] = random_.chance(0.04);
    ending_[size - 1] = 1;  // the victory

    // Every paragraph is led to from one a little before it, so that all
    // are reached from the first; then more ways on, some of them back.
    ways_.assign(size, {});
    for (int s = 1; s < storyCount_; ++s) {
      // The source lies 1 to 12 places back: for s = 20 it is 8 to 19, and for s = 1 only 0.
      // Stepping back over endings stops at 0 at the latest, so no ending ever gets a way on.
      int from = s - 1 - random_.below(std::min(s, 12));
      while (from > 0 && ending_[static_cast<std::size_t>(from)]) --from;
      ways_[static_cast<std::size_t>(from)].push_back(s);
    }
    for (int s = 0; s < storyCount_; ++s) {
      if (ending_[static_cast<std::size_t>(s)]) continue;
      std::vector<int>& w = ways_[static_cast<std::size_t>(s)];
      // Gives a way on to any paragraph that still has none, so that only endings are without one.
      // It leads 1 to 30 places ahead, but not past the victory.
      if (w.empty() || random_.chance(0.6)) w.push_back(std::min(s + 1 + random_.below(30), storyCount_ - 1));
      if (s > 0 && random_.chance(0.08)) w.push_back(std::max(0, s - 1 - random_.below(50)));
      // The same target may have been drawn twice; it is kept once. Sorting also makes ways[0] the
      // lowest target, which may be a way back.
      std::sort(w.begin(), w.end());
      w.erase(std::unique(w.begin(), w.end()), w.end());
    }

    for (int v = 0; v < shape_.variables; ++v) {
      Variable var;
      // Every ten variables are five items, four valued ones and one number: 0 to 4, 5 to 8 and 9.
      int kind = v % 10;
      var.kind = kind < 5 ? VariableKind::Item : kind < 9 ? VariableKind::Valued : VariableKind::Number;
      var.name = Capital(words_.noun(random_));
      if (var.kind == VariableKind::Valued) var.values = random_.between(2, 46);
      // Set within about the first seven tenths of the story, and tested from there on. The test
      // can land before the setter only when nothing but endings follow and notEnding goes round
      // to the start.
      var.setAt = notEnding(random_.below(std::max(1, storyCount_ * 7 / 10)));
      var.testedAt = notEnding(var.setAt + random_.below(std::max(1, storyCount_ - var.setAt)));
      variables_.push_back(var);
    }
    for (int k = 0; k < shape_.restartPoints; ++k)
      recorders_.push_back(notEnding(static_cast<int>((k + 0.5) * storyCount_ / shape_.restartPoints)));
    // What each story paragraph sets, tests and records, found in one step.
    setHere_.assign(size, {});
    testedHere_.assign(size, {});
    recordedHere_.assign(size, {});
    for (std::size_t v = 0; v < variables_.size(); ++v) {
      setHere_[static_cast<std::size_t>(variables_[v].setAt)].push_back(static_cast<int>(v));
      testedHere_[static_cast<std::size_t>(variables_[v].testedAt)].push_back(static_cast<int>(v));
    }
    for (std::size_t k = 0; k < recorders_.size(); ++k)
      recordedHere_[static_cast<std::size_t>(recorders_[k])].push_back(static_cast<int>(k));
  }

  void line(const std::string& text) {
    out_ += text;
    out_ += '\n';
  }

  void header() {
    line("# A generated book (seed " + Num(static_cast<std::int64_t>(shape_.seed)) + "): " + Num(shape_.paragraphs) +
         " paragraphs, " + Num(shape_.variables) + " variables, " + Num(shape_.restartPoints) + " restart points, " +
         Num(shape_.pictures) + " pictures, " + Num(shape_.sounds) + " sounds.");
    line("@title The Generated Book of " + Num(shape_.paragraphs) + " Paragraphs");
    line("@copyright 2026 The Gamebook Reader Project");
    line("@language English");
    line("@author The Book Generator");
    line("@presenter-picture 1");
    line("@title-picture 2");
    line("@blurb A book made by a program from a seed, as large as it was asked to be, for measuring the reader "
         "and its tools.");
    line("@web https://example.org/generated");
    line("@contact readers@example.org");
    line("@support support@example.org");
    line("@paragraphs " + Num(shape_.paragraphs));
    line("");
  }

  void tables() {
    for (int p = 0; p < shape_.pictures; ++p)
      line("@picture " + Num(p) + " " + Num(p == 0 ? 1100 : 1702 + p) + " 27 20 " + media_.picture);
    for (int s = 0; s < shape_.sounds; ++s) line("@sound " + Num(s) + " SOUND" + Num(s) + " " + media_.sound);
    for (int v = 0; v < shape_.variables; ++v) {
      const Variable& var = variables_[static_cast<std::size_t>(v)];
      // With more variables than description pages, the pages are shared in turn: with 10 pages,
      // variables 0, 10 and 20 all point to P11. The divisor is never 0, because ResolveShape asks
      // for at least one variable.
      std::string describe = " describe P" + Num(kFirstDescription + v % descriptionCount_);
      switch (var.kind) {
        case VariableKind::Item:
          line("@variable " + Num(v) + " " + var.name + " text" + describe);
          break;
        case VariableKind::Valued:
          // The list is numbered from 0, so 46 values are written as 0..45.
          line("@variable " + Num(v) + " " + var.name + " text" + describe + " values 0.." + Num(var.values - 1));
          break;
        case VariableKind::Number:
          line("@variable " + Num(v) + " " + var.name + " number limit 1000" + describe);
          break;
      }
    }
    for (int k = 0; k < shape_.restartPoints; ++k)
      line("@restart " + Num(k) + " P" + Num(storyParagraph(recorders_[static_cast<std::size_t>(k)])) + " " +
           Capital(shortWord()));
    line("");
  }

  std::string shortWord() {
    for (;;) {
      const std::string& w = words_.noun(random_);
      if (w.size() <= 6) return w;
    }
  }

  // Sentences up to about `target` assembled characters, in paragraphs.
  void body(Page& page, int target) {
    // The target is the length of the whole page, with what it already holds, so a page at or over
    // it gets nothing. The last sentence may be cut off without its full stop. The target can be
    // passed by up to 26 characters: a marked word with its comma and space, and a <P>.
    int sentences = 0;
    while (page.length() < target) {
      int n = random_.between(5, 16);
      for (int i = 0; i < n && page.length() < target; ++i) {
        std::string w = words_.draw(random_);
        if (i == 0) w = Capital(w);
        if (i + 1 == n) {
          w += '.';
        } else if (random_.chance(0.07)) {
          w += ',';
        }
        // The reader drops the space after a command: <a> puts it back.
        if (i > 0 && i + 2 < n && random_.chance(0.02)) w = "<B>" + w + "<D><a>";
        page.add(std::move(w));
      }
      // The divisor is drawn afresh after each sentence, so breaks come unevenly: never after the
      // first sentence, always after the twelfth.
      if (++sentences % random_.between(2, 4) == 0) page.add("<P>");
    }
  }

  std::string label(const char* first) {
    std::string l = first;
    int n = random_.between(1, 3);
    for (int i = 0; i < n; ++i) l += " " + words_.noun(random_);
    return "\"" + l + "\"";
  }

  void title(Page& page) {
    std::string t = "<H>" + Capital(words_.noun(random_));
    if (random_.chance(0.6)) t += " " + Capital(words_.noun(random_));
    page.add(t + "<J>");
    page.add("<F>");
  }

  void paragraph(int number, const Page& page, bool ending = false) {
    line("@paragraph " + Num(number) + (ending ? " ending" : ""));
    page.write(out_);
    words_total_ += page.words();
  }

  void fixedPages() {
    Page start;
    start.add("<H>The<a> Beginning<J>");
    start.add("<F>");
    for (const char* c : {"<W 1>", "<V 2>", "<W 0>"}) start.add(c);
    body(start, 600);
    // Commands count paragraphs from 0, so a story that starts at paragraph 152 is written as 151.
    start.add("<m \"Begin the story\" " + Num(storyFirst_ - 1) + ">");
    start.add("<G>");
    paragraph(2, start);

    Page restart;
    restart.add("<H>Restart<J>");
    restart.add("<F>");
    body(restart, 60);
    restart.add("<P>");
    for (int k = 0; k < shape_.restartPoints && offered_ < kMostOffered; ++k) {
      Page entry;
      entry.add("<u");
      entry.add("*" + Num(k));
      entry.add("\"" + Capital(shortWord()) + "\">{<U>}");
      // The 4 keeps room for the closing <G> and its space. Restart points that no longer fit stay
      // in the table but get no button, and offered_ counts only those that do.
      if (restart.length() + entry.length() + 4 > kPageBudget) break;
      restart.add(entry);
      ++offered_;
    }
    restart.add("<G>");
    paragraph(3, restart);

    Page objective;
    objective.add("<H>Your<a> Task<J>");
    objective.add("<F>");
    for (const char* c : {"<W 1>", "<V 0>", "<W 0>"}) objective.add(c);
    body(objective, 400);
    objective.add("<G>");
    paragraph(4, objective);

    Page credits;
    credits.add("<H>Credits<J>");
    credits.add("<F>");
    body(credits, 300);
    credits.add("<G>");
    paragraph(5, credits);
    line("");
    // A heading with no lines under it is an empty page.
    for (int n = 8; n < kFirstDescription; ++n) line("@paragraph " + Num(n));
    line("");
  }

  void descriptions() {
    for (int d = 0; d < descriptionCount_; ++d) {
      Page page;
      page.add("<H>" + variables_[static_cast<std::size_t>(d)].name + "<J>");
      page.add("<F>");
      body(page, random_.between(120, 400));
      // Visits the variables that tables sent to this page, by the same step. The title names only
      // the first of them.
      for (int v = d; v < shape_.variables; v += descriptionCount_)
        if (variables_[static_cast<std::size_t>(v)].kind != VariableKind::Item) {
          // A number is shown with a space before it, a text value without.
          page.add(variables_[static_cast<std::size_t>(v)].kind == VariableKind::Number ? "Now:<l" : "Now: <l");
          page.add("%" + Num(v) + ">.");
        }
      page.add("<G>");
      paragraph(kFirstDescription + d, page);
    }
    line("");
  }

  // One less than the paragraph number: story index 0 at paragraph 152 gives 151.
  std::string target(int s) const { return Num(storyParagraph(s) - 1); }  // as a command writes it

  // What a story paragraph sets and tests, written before its body.
  void setters(Page& head, Page& tail, int s, const std::vector<int>& ways) {
    // What goes in head stands before the body text, and what goes in tail after it. An item is
    // either given at once or offered by a button that also leads on to the first way.
    for (int v : setHere_[static_cast<std::size_t>(s)]) {
      const Variable& var = variables_[static_cast<std::size_t>(v)];
      std::string ref = "%" + Num(v);
      switch (var.kind) {
          case VariableKind::Item:
            if (!ways.empty() && random_.chance(0.5)) {
              tail.add("<N " + ref + " " + label("Take the") + " " + target(ways[0]) + ">");
            } else {
              head.add("<N " + ref + ">");
            }
            break;
          case VariableKind::Valued:
            head.add("<N " + ref + ">");
            head.add("<R " + ref + " " + Num(random_.below(var.values)) + ">");
            break;
          case VariableKind::Number:
            // Set, not added to: a page is built again on the way back from
            // the character page, and an <r> would add again.
            head.add("<R " + ref + " " + Num(random_.between(1, 9)) + ">");
            break;
      }
    }
    // A test needs somewhere to lead. Only endings have no ways, and plan puts no test on them.
    if (ways.empty()) return;
    for (int v : testedHere_[static_cast<std::size_t>(s)]) {
      const Variable& var = variables_[static_cast<std::size_t>(v)];
      std::string ref = "%" + Num(v);
      std::string condition = var.kind == VariableKind::Item ? "(X " + ref + ")"
                              : var.kind == VariableKind::Valued
                                  ? "(" + ref + " x " + Num(random_.below(var.values - 1)) + ")"
                                  : "(" + ref + " x 3)";
      // The target is one of the paragraph's own ways, so a test adds a button but no new link to
      // the story.
      const int to = ways[static_cast<std::size_t>(random_.below(static_cast<int>(ways.size())))];
      tail.add("<O " + condition + " >{<m " + label("Use the") + " " + target(to) + ">}");
    }
  }

  // The ways on of a story paragraph, as buttons, dice, an answer or Next.
  void choices(Page& tail, const std::vector<int>& ways) {
    // Counts the ways already used by a dice, trial or answer command; the loop at the end gives
    // each remaining way a button. With five ways and i = 3, two buttons follow.
    std::size_t i = 0;
    if (ways.size() == 1 && random_.chance(0.15)) {
      tail.add("<n " + target(ways[0]) + ">");
      return;
    }
    if (ways.size() >= 3 && random_.chance(0.04)) {
      tail.add("<d " + label("Roll for") + " (30) " + target(ways[0]) + " (30) " + target(ways[1]) + " " +
               target(ways[2]) + ">");
      i = 3;
    } else if (ways.size() >= 2 && random_.chance(0.15)) {
      tail.add("<L " + label("Try to") + " (" + Num(random_.between(4, 16)) + ") " + target(ways[0]) + " " +
               target(ways[1]) + ">");
      i = 2;
    } else if (ways.size() >= 2 && random_.chance(0.03)) {
      const std::string& answer = words_.noun(random_);
      // The answer is printed on the page, so that a reader can know what to type.
      tail.add("Say<a> <B>" + answer + "<D>:");
      tail.add("<S (" + answer + ") " + target(ways[0]) + " " + target(ways[1]) + ">");
      i = 2;
    }
    for (; i < ways.size(); ++i)
      tail.add(std::string(random_.chance(0.85) ? "<m " : "<M ") + label("Go to the") + " " + target(ways[i]) + ">");
  }

  void story() {
    // The pictures before this one are used by the header and the fixed pages, so the story starts
    // after them.
    std::size_t nextPicture = kHeaderPictures;
    std::size_t nextSound = 0;
    std::size_t pictures = static_cast<std::size_t>(shape_.pictures);
    std::size_t sounds = static_cast<std::size_t>(shape_.sounds);
    for (int s = 0; s < storyCount_; ++s) {
      bool ending = ending_[static_cast<std::size_t>(s)] != 0;
      const std::vector<int>& ways = ways_[static_cast<std::size_t>(s)];
      Page head, tail;
      title(head);
      for (int k : recordedHere_[static_cast<std::size_t>(s)]) head.add("<s *" + Num(k) + ">");
      // Pictures and sounds spread evenly over the story.
      std::size_t picturesTo = kHeaderPictures + (pictures - kHeaderPictures) * static_cast<std::size_t>(s + 1) /
                                                      static_cast<std::size_t>(storyCount_);
      for (; nextPicture < picturesTo; ++nextPicture) {
        head.add("<W 1>");
        head.add("<V " + Num(static_cast<std::int64_t>(nextPicture)) + ">");
        head.add("<W 0>");
      }
      std::size_t soundsTo = sounds * static_cast<std::size_t>(s + 1) / static_cast<std::size_t>(storyCount_);
      for (; nextSound < soundsTo; ++nextSound) head.add("<A " + Num(static_cast<std::int64_t>(nextSound)) + ">");
      setters(head, tail, s, ways);
      if (!ending) {
        if (random_.chance(0.05))
          tail.add("<g " + label("Think of the") + " " + Num(kFirstDescription - 1 + random_.below(descriptionCount_)) + ">");
        choices(tail, ways);
      }
      tail.add("<G>");

      int length = random_.chance(0.01) ? random_.between(1400, 1900) : random_.between(220, 800);
      Page page;
      page.add(head);
      // The tail is finished first, so that its length can be held back from the budget. When head
      // and tail leave room, the page ends at 2,126 characters at most, still under the reader's
      // 2,151.
      body(page, std::min(page.length() + length, kPageBudget - tail.length()));
      page.add(tail);
      paragraph(storyParagraph(s), page, ending);
    }
  }

  LargeBookShape shape_;
  LargeBookMedia media_;
  // Must be declared before words_: members are built in this order, and the vocabulary draws from
  // the generator in its constructor.
  Random random_;
  Vocabulary words_;
  std::string out_;
  std::int64_t words_total_ = 0;
  int descriptionCount_ = 0;
  int storyFirst_ = 0;
  int storyCount_ = 0;
  int offered_ = 0;
  // The next two are indexed by story paragraph, from 0; the targets in ways_ are such indexes
  // too.
  std::vector<char> ending_;
  std::vector<std::vector<int>> ways_;
  std::vector<Variable> variables_;
  std::vector<int> recorders_;
  std::vector<std::vector<int>> setHere_, testedHere_, recordedHere_;  // by story paragraph
};

// A count of 0 or more stands as given; a negative one is scaled with the paragraphs and held
// between least and kMostEntries. For 2,744 paragraphs, a base of 141 gives 282.
std::int32_t Scaled(std::int32_t given, double base, std::int32_t paragraphs, std::int32_t least) {
  if (given >= 0) return given;
  auto n = static_cast<std::int32_t>(std::lround(base * paragraphs / kBaseParagraphs));
  return std::clamp(n, least, kMostEntries);
}

// Little-endian fields, as BMP and WAVE files hold them.
void Put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 2 x 2 uncompressed 24-bit BMP and a short silent WAVE file.
std::string PictureBytes() {
  constexpr std::uint32_t kRow = 8;  // 2 pixels of 3 bytes, padded to 4
  std::string b = "BM";
  // The file is 54 bytes of headers and 16 of pixels, 70 in all; the pixels start at byte 54.
  for (std::uint32_t field : {54 + 2 * kRow, 0u, 54u, 40u, 2u, 2u}) Put(b, field, 4);  // file and info header
  Put(b, 1, 2);   // planes
  Put(b, 24, 2);  // bits a pixel
  for (std::uint32_t field : {0u, 2 * kRow, 2835u, 2835u, 0u, 0u}) Put(b, field, 4);
  // The fill covers the two padding bytes of each row as well as the pixels.
  b.append(2 * kRow, '\x60');
  return b;
}

std::string SoundBytes() {
  constexpr std::uint32_t kSamples = 800;  // a tenth of a second at 8 kHz, 8 bits
  std::string b = "RIFF";
  // The RIFF size leaves out its own 8 bytes: 836 for a file of 844.
  Put(b, 36 + kSamples, 4);
  b += "WAVEfmt ";
  Put(b, 16, 4);
  Put(b, 1, 2);  // PCM
  Put(b, 1, 2);  // mono
  Put(b, 8000, 4);
  Put(b, 8000, 4);
  Put(b, 1, 2);
  Put(b, 8, 2);
  b += "data";
  Put(b, kSamples, 4);
  // Samples of 8 bits are unsigned in a WAVE file, so silence is the middle value 0x80, not 0.
  b.append(kSamples, '\x80');
  return b;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes, std::string& problem) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing before the test makes a failed flush show as a failed write.
  out.close();
  if (!out) problem = "cannot write " + path.string();
  return static_cast<bool>(out);
}

}  // namespace

// Fills in the open counts in place and checks them all. Resolving a shape that has passed changes
// nothing, which lets WriteLargeBook resolve first and GenerateLargeBook do it again.
bool ResolveShape(LargeBookShape& shape, std::string& problem) {
  if (shape.paragraphs < kFewestParagraphs || shape.paragraphs > kMostEntries) {
    problem = "the paragraphs must number " + Num(kFewestParagraphs) + " to " + Num(kMostEntries);
    return false;
  }
  shape.variables = Scaled(shape.variables, kBaseVariables, shape.paragraphs, 1);
  shape.restartPoints = Scaled(shape.restartPoints, kBaseRestartPoints, shape.paragraphs, 1);
  if (shape.restartPoints > kMostOffered && shape.restartPoints == Scaled(-1, kBaseRestartPoints, shape.paragraphs, 1))
    shape.restartPoints = kMostOffered;
  shape.pictures = Scaled(shape.pictures, kBasePictures, shape.paragraphs, kHeaderPictures);
  shape.sounds = Scaled(shape.sounds, kBaseSounds, shape.paragraphs, 1);
  if (shape.variables < 1 || shape.restartPoints < 1 || shape.pictures < kHeaderPictures || shape.sounds < 1 ||
      std::max({shape.variables, shape.restartPoints, shape.pictures, shape.sounds}) > kMostEntries) {
    problem = "variables, restart points and sounds number 1 to 32767, pictures 3 to 32767";
    return false;
  }
  int descriptions = std::min(shape.variables, (shape.paragraphs - kFirstDescription + 1) / 3);
  if (shape.paragraphs - kFirstDescription - descriptions + 1 < kStoryMinimum) {
    problem = "too few paragraphs for the story";
    return false;
  }
  return true;
}

LargeBook GenerateLargeBook(const LargeBookShape& shape, const LargeBookMedia& media) {
  LargeBookShape resolved = shape;
  std::string problem;
  // A shape that cannot be resolved gives an empty book, and the reason is dropped; WriteLargeBook
  // reports it.
  if (!ResolveShape(resolved, problem)) return {};
  return Generator(resolved, media).run();
}

bool WriteLargeBook(const LargeBookShape& shape, const std::string& directory, const std::string& name,
                    LargeBook& book, std::string& problem) {
  LargeBookShape resolved = shape;
  // Checked before anything is made, so a bad shape leaves the disk untouched.
  if (!ResolveShape(resolved, problem)) return false;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(fs::path(directory) / "media", error);
  if (error) {
    problem = "cannot make " + directory + "/media: " + error.message();
    return false;
  }
  book = GenerateLargeBook(resolved);
  // Stops at the first file that fails and leaves the earlier ones in place. The source comes
  // last, so it is written only once its media are there.
  return WriteFile(fs::path(directory) / "media" / "picture.bmp", PictureBytes(), problem) &&
         WriteFile(fs::path(directory) / "media" / "sound.wav", SoundBytes(), problem) &&
         WriteFile(fs::path(directory) / name, book.source, problem);
}

}  // namespace qv::gen
