/*
 * Runs the carried book inside the test process and turns the runner's text output into a Played
 * record. Play builds one script, gives it to the runner through string streams and then reads the
 * output line by line. A paragraph line or a line starting with "> " ends the current screen, and
 * other lines add sounds, errors or character page values. The remaining functions search such a
 * record, extend a list of actions or print a case.
 */
#include "tests/story/scripted_play.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "book/data/carried_book.h"
#include "tests/support/scratch_directory.h"
#include "tools/runner/runner.h"

namespace qv::test {
namespace {

// The vertical position of a runner line "... at X,Y ..." or "text X,Y ...".
int LineTop(const std::string& line, std::size_t coordinates) {
  // Conversion stops at the first character after the digits, so "at 10,250 wide" gives 250. A
  // line without a comma gives -1.
  std::size_t comma = line.find(',', coordinates);
  return comma == std::string::npos ? -1 : std::atoi(line.c_str() + comma + 1);
}

// Pairs the character page's captions (buttons) with the values drawn on
// their lines.
class CharacterPageReader {
 public:
  // Stores the value under its vertical position, without the line's last character. It has to run
  // before Button for the same row, because Button looks the value up at once.
  void Text(const std::string& line) {
    std::size_t value = line.find(" body \" : ");
    if (value == std::string::npos) return;
    std::string text = line.substr(value + 10);
    values_[LineTop(line, line.find("text") + 4)] = text.substr(0, text.size() - 1);
  }
  void Button(const std::string& line) {
    std::size_t open = line.find('"'), close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) return;
    int top = LineTop(line, line.find(" at ", close));
    auto value = values_.find(top);
    page_[line.substr(open + 1, close - open - 1)] = value == values_.end() ? "" : value->second;
  }
  // Hands over the finished page and forgets the values too, since another page can use the same
  // vertical positions.
  std::map<std::string, std::string> Take() {
    std::map<std::string, std::string> page;
    page.swap(page_);
    values_.clear();
    return page;
  }

 private:
  std::map<int, std::string> values_;
  std::map<std::string, std::string> page_;
};

}  // namespace

Played Play(std::uint32_t seed, const std::vector<std::string>& actions) {
  std::string script = "timer\ntimer\npress Next\n";
  for (const std::string& a : actions) script += a + "\n";
  ScratchDirectory dir;
  runner::RunnerOptions options;
  options.seed = seed;
  options.screenWidth = 1280;
  options.screenHeight = 1024;
  std::istringstream in(script);
  std::ostringstream out;
  runner::Run(CarriedBook(), in, out, options);

  Played played;
  std::istringstream lines(out.str());
  std::string line;
  bool onCharacterPage = false, valueTaken = false;
  CharacterPageReader page;
  // The flag decides whether there is a page to store, so the "> " branch clears it after the
  // call. Otherwise the next paragraph line would store a second, empty page.
  auto endScreen = [&] {
    if (onCharacterPage) played.characterPages.push_back(page.Take());
  };
  while (std::getline(lines, line)) {
    if (line.rfind("reader: paragraph ", 0) == 0) {
      endScreen();
      played.paragraphs.push_back(std::stoi(line.substr(18)));
      onCharacterPage = played.paragraphs.back() == 6;
      valueTaken = false;
    } else if (line.rfind("  sound play ", 0) == 0) {
      played.sounds.push_back(line.substr(13));
    } else if (line.rfind("error: ", 0) == 0) {
      played.errors.push_back(line);
    } else if (line.rfind("> ", 0) == 0) {
      endScreen();
      onCharacterPage = false;
    } else if (onCharacterPage && line.rfind("  text ", 0) == 0) {
      // Just the first value of each showing is kept here; the reader below still receives every
      // text line.
      if (!valueTaken && line.find(" body \" : ") != std::string::npos) {
        std::string value = line.substr(line.find(" body \" : ") + 10);
        played.firstItemValues.push_back(value.substr(0, value.size() - 1));
        valueTaken = true;
      }
      page.Text(line);
    } else if (onCharacterPage && line.find(" button ") != std::string::npos) {
      page.Button(line);
    }
  }
  // No later line closes the last screen, so it is closed here.
  endScreen();
  return played;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  for (const std::string& s : list)
    if (s == item) return true;
  return false;
}

std::string Value(const std::map<std::string, std::string>& page, const std::string& name) {
  auto it = page.find(name);
  return it == page.end() ? "(not held)" : it->second;
}

void ExpectValues(const std::map<std::string, std::string>& page,
                  std::initializer_list<std::pair<const char*, const char*>> expected) {
  // Value returns a std::string, so the comparison is by content, and a mismatch does not stop the
  // remaining captions from being checked.
  for (const auto& [caption, value] : expected) EXPECT_EQ(Value(page, caption), value) << caption;
}

bool Visited(const Played& played, int paragraph) {
  for (int p : played.paragraphs)
    if (p == paragraph) return true;
  return false;
}

// The path is taken by value, so the caller's route stays unchanged.
std::vector<std::string> Then(std::vector<std::string> path, const std::vector<std::string>& more) {
  path.insert(path.end(), more.begin(), more.end());
  return path;
}

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

}  // namespace qv::test
