#include "tools/bookc/named_targets.h"

#include <map>
#include <optional>
#include <string>

#include "script/command_arguments.h"
#include "tools/bookc/placed_commands.h"
#include "tools/bookc/suggestions.h"

namespace qv::bookc {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '-' || c == '_'; }

// "P" and only digits.
bool IsParagraphNumber(std::string_view word) {
  if (word.size() < 2 || word[0] != 'P') return false;
  for (char c : word.substr(1))
    if (!IsDigit(c)) return false;
  return true;
}

class Resolver {
 public:
  Resolver(BookSource& book, std::vector<Diagnostic>& diagnostics) : book_(book), diagnostics_(diagnostics) {}

  void run() {
    collectNames();
    for (VariableSource& v : book_.variables)
      if (!v.describeName.empty()) tableField(v.describeName, v.describeAt, v.describe);
    for (RestartSource& r : book_.restarts)
      if (!r.paragraphName.empty()) tableField(r.paragraphName, r.paragraphAt, r.paragraph);
    for (ParagraphSource& p : book_.paragraphs) paragraph(p);
  }

 private:
  void error(Location at, std::string message) {
    diagnostics_.push_back(MakeDiagnostic(book_.fileName, at, std::move(message)));
  }

  void collectNames() {
    for (const ParagraphSource& p : book_.paragraphs) {
      if (p.name.empty()) continue;
      auto [it, fresh] = names_.emplace(p.name, &p);
      if (!fresh)
        error(p.nameAt, "the name " + p.name + " is taken: paragraph " + std::to_string(it->second->number) +
                            " has it (line " + std::to_string(it->second->at.line) + "), and a name leads to one paragraph");
    }
    for (const auto& [name, p] : names_) known_.push_back(name);
  }

  // The paragraph a word names, its real number; reported at `at` when none.
  std::optional<int> paragraphOf(std::string_view word, Location at) {
    if (IsParagraphNumber(word)) {
      // Seven digits are beyond any book; more only grow the number.
      std::string digits(word.substr(1, 7));
      long n = std::stol(digits);
      if (word.size() > 8) n = 10000000;
      if (n >= 1 && n <= book_.paragraphTotal()) return static_cast<int>(n);
      error(at, n == 0 ? std::string("there is no paragraph 0: the book's paragraphs are 1 to ") +
                             std::to_string(book_.paragraphTotal())
                       : std::string(word) + " is beyond the last paragraph (" +
                             std::to_string(book_.paragraphTotal()) + ")");
      return std::nullopt;
    }
    auto found = names_.find(std::string(word));
    if (found != names_.end()) return found->second->number;
    std::string message = "no paragraph is named " + std::string(word);
    std::string slip = OneSlipFrom(word, known_);
    if (!slip.empty()) {
      message += " (did you mean " + slip + "?)";
    } else if (names_.empty()) {
      message += ": a paragraph takes a name on its @paragraph line (@paragraph 13 " + std::string(word) +
                 "), or write P and its number";
    }
    error(at, message);
    return std::nullopt;
  }

  void tableField(const std::string& name, Location at, int& paragraph) {
    if (std::optional<int> p = paragraphOf(name, at)) paragraph = *p;
  }

  // A replacement in one paragraph's text: [at, at + length) becomes number.
  struct Replacement {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string number;
    std::string written;
  };

  void paragraph(ParagraphSource& p) {
    std::vector<Replacement> replacements;
    for (const PlacedCommand& c : SplitCommands(p.text.text)) command(p, c, replacements);
    if (replacements.empty()) return;
    PlacedText text;
    std::size_t from = 0;
    for (const Replacement& r : replacements) {
      for (std::size_t i = from; i < r.at; ++i) text.append(p.text.text[i], p.text.at[i]);
      p.writtenTargets.push_back({text.text.size(), r.number.size(), r.written});
      // Each digit stands where a character of what was written stood.
      for (std::size_t i = 0; i < r.number.size(); ++i)
        text.append(r.number[i], p.text.at[r.at + (i < r.length ? i : r.length - 1)]);
      from = r.at + r.length;
    }
    for (std::size_t i = from; i < p.text.text.size(); ++i) text.append(p.text.text[i], p.text.at[i]);
    p.text = std::move(text);
  }

  // Reads the command by its letter's shape; each target that reads no
  // number but stands as a word is replaced and the command read again, so
  // that the arguments after it are found where the reader finds them.
  void command(const ParagraphSource& p, const PlacedCommand& placed, std::vector<Replacement>& out) {
    const CommandSpec* spec = placed.text.empty() ? nullptr : FindCommand(placed.text[0]);
    if (spec == nullptr || spec->shape == ArgumentShape::Condition) return;
    std::string text = placed.text;
    std::ptrdiff_t shift = 0;  // of the text read now against the command as written
    for (int round = 0; round < kMostArguments; ++round) {
      ArgumentReader in(text.c_str(), static_cast<std::int32_t>(text.size()));
      CommandArguments arguments;
      ReadArguments(*spec, in, arguments);
      const Argument* word = nullptr;
      for (std::int8_t i = 0; i < arguments.count && word == nullptr; ++i) {
        const Argument& a = arguments.items[i];
        bool target = a.role == ArgumentRole::Target || a.role == ArgumentRole::Failure;
        // A word where an earlier argument read nothing either belongs to that one
        // (<M cellar> lacks its label): it is the lint's to report.
        bool shared = i > 0 && !arguments.items[i - 1].given && arguments.items[i - 1].offset == a.offset;
        if (target && !a.given && IsLetter(in.at(a.offset)) && !shared) word = &a;
      }
      if (word == nullptr) return;
      std::size_t begin = static_cast<std::size_t>(word->offset);
      std::size_t end = begin;
      while (end < text.size() && IsNameCharacter(text[end])) ++end;
      std::string written = text.substr(begin, end - begin);
      std::size_t original = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(begin) - shift);
      std::size_t at = placed.at(static_cast<std::int32_t>(original));
      std::optional<int> paragraph = paragraphOf(written, p.text.place(at));
      if (!paragraph) return;  // what follows would only be misread
      std::string number = std::to_string(WrittenOfParagraph(*paragraph));
      // A '{' is not part of a command: one written inside the word goes with it.
      std::size_t last = placed.at(static_cast<std::int32_t>(original + written.size() - 1));
      out.push_back({at, last + 1 - at, number, written});
      text.replace(begin, written.size(), number);
      shift += static_cast<std::ptrdiff_t>(number.size()) - static_cast<std::ptrdiff_t>(written.size());
    }
  }

  BookSource& book_;
  std::vector<Diagnostic>& diagnostics_;
  std::map<std::string, const ParagraphSource*> names_;
  std::vector<std::string_view> known_;
};

}  // namespace

bool IsParagraphName(std::string_view word) {
  if (word.empty() || !IsLetter(word[0]) || word == "ending" || IsParagraphNumber(word)) return false;
  for (char c : word)
    if (!IsNameCharacter(c)) return false;
  return true;
}

void ResolveNamedTargets(BookSource& book, std::vector<Diagnostic>& diagnostics) {
  Resolver(book, diagnostics).run();
}

std::string ParagraphSource::writtenTargetAt(std::size_t i) const {
  for (const WrittenTarget& t : writtenTargets)
    if (i >= t.at && i < t.at + t.length) return t.written;
  return std::string();
}

}  // namespace qv::bookc
