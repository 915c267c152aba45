// The checks of one paragraph's text: what the reader's buffers hold, how
// the text ends, and what its commands name.
#include "tools/bookc/text_checks.h"

#include <algorithm>

#include "book/assembly.h"
#include "script/hotwords.h"
#include "script/scanner.h"
#include "tools/bookc/command_refs.h"
#include "tools/bookc/text_rules.h"
#include "tools/bookc/words.h"

namespace qv::bookc {
namespace {

// The reader's own capacities, each less its NUL.
constexpr int kMaxAssembled = kTextBufferSize - 1;
constexpr int kMaxCommand = kCommandTextSize - 1;
constexpr int kMaxPending = kPendingTextSize - 1;  // plain words and titles
constexpr int kLongPending = kLongPendingText;     // the scanner hands plain text on past this
constexpr int kMaxLabel = kLabelSize - 1;
constexpr int kMaxAnswer = kAnswerSize - 1;
// The messages below name these figures.
static_assert(kMaxAssembled == 2151 && kMaxCommand == 399 && kMaxPending == 299 && kMaxLabel == 99 &&
              kMaxAnswer == 19);

// A count of 0 needs its own wording, as 0 to -1 would make no sense.
std::string Range(const char* what, int count) {
  if (count == 0) return std::string("the book has no ") + what;
  return std::string("the book's ") + what + " are 0 to " + std::to_string(count - 1);
}

// Follows the reader's scanner over the text with every block shown, for
// the lengths of its commands, titles and plain-text pieces.
class TextChecker {
 public:
  TextChecker(const std::string& file, const ParagraphSource& p, const TextContext& context,
              std::vector<Diagnostic>& diagnostics)
      : file_(file), p_(p), text_(p.text.text), context_(context), diagnostics_(diagnostics) {}

  // A paragraph without words returns early, so finish() has nothing to say of it. The length
  // check works on words; the rest takes the characters in order, because mode_, title_ and
  // pending_ carry over from one to the next.
  void run() {
    ReportBadCharacters(file_, p_.text, "paragraph " + std::to_string(p_.number), diagnostics_);
    std::vector<WordSpan> words = SplitWords(text_);
    if (words.empty()) return;
    assembledLength(words);
    for (std::size_t i = 0; i < text_.size(); ++i) character(i);
    finish();
  }

 private:
  // Whether a title is open is kept apart in title_, since commands also occur inside titles.
  enum class Mode { BetweenWords, InWord, InCommand };

  void error(std::size_t index, std::string message) {
    diagnostics_.push_back(MakeDiagnostic(file_, p_.text.place(index), std::move(message)));
  }

  void assembledLength(const std::vector<WordSpan>& words) {
    int length = 0;
    // Holds the word's start plus one, so that 0 can mean that none crossed, even when the first
    // word does. The loop runs on for the full total: words of 2000 and 200 make 2001 + 201 =
    // 2202, and the second crosses 2151.
    std::size_t crossing = 0;
    for (const WordSpan& w : words) {
      length += w.length + 1;
      if (length > kMaxAssembled && crossing == 0) crossing = static_cast<std::size_t>(w.begin) + 1;
    }
    if (crossing > 0)
      error(crossing - 1, "paragraph " + std::to_string(p_.number) + " assembles to " + std::to_string(length) +
                              " characters, counting a space after every word; at most 2151 fit (this word crosses)");
  }

  // One step of the scanner. Inside a command spaces are kept and braces dropped; a '}' abandons
  // the command, so endCommand() does not see it and its references go unchecked.
  void character(std::size_t i) {
    char c = text_[i];
    if (mode_ == Mode::InCommand) {
      switch (c) {
        case '<':  // the reader drops the command begun so far
          beginCommand(i);
          return;
        case '>':
          endCommand(i);
          mode_ = Mode::BetweenWords;
          return;
        case '{':
          return;
        case '}':
          mode_ = Mode::BetweenWords;
          return;
        default:
          command_.push_back(c);
          commandIndex_.push_back(i);
          if (static_cast<int>(command_.size()) > kMaxCommand && !commandReported_) {
            commandReported_ = true;
            error(commandStart_, "command is longer than 399 characters");
          }
          return;
      }
    }
    switch (c) {
      case '<':
        // A command hands the plain words on, so their count starts afresh. A title is collected
        // across its commands until <J>, so its count goes on.
        if (!title_) pending_ = 0;
        beginCommand(i);
        return;
      case '>':
      case '{':
        return;
      case '}':
        mode_ = Mode::BetweenWords;
        return;
      case ' ':
        // Spaces right after a command or a '}' do not count, since no word has begun. A space
        // leaves the mode at InWord, so further ones count too. Past kLongPending plain text is
        // handed on, but a title is not.
        if (mode_ == Mode::InWord) {
          appendPending(i, 1);
          if (!title_ && pending_ > kLongPending) pending_ = 0;
        }
        return;
      default:
        mode_ = Mode::InWord;
        appendPending(i, 1);
        return;
    }
  }

  void beginCommand(std::size_t i) {
    mode_ = Mode::InCommand;
    commandStart_ = i;
    command_.clear();
    commandIndex_.clear();
    commandReported_ = false;
  }

  // pending_ counts the open title or the plain words, whichever title_ says. The 300th character
  // is reported: once for each title, but for plain text once in the whole paragraph.
  void appendPending(std::size_t i, int n) {
    if (pending_ == 0) pendingStart_ = i;
    pending_ += n;
    if (pending_ <= kMaxPending) return;
    if (title_) {
      if (!titleReported_) error(titleStart_, "title is longer than 299 characters");
      titleReported_ = true;
    } else if (!wordReported_) {
      wordReported_ = true;
      error(pendingStart_, "plain text of 300 or more characters that no space or command hands on");
    }
  }

  // Maps an offset in command_ back to the text. The distance is not constant because '{' is left
  // out: in <a{b> the b has offset 1 but text index 3. An offset outside the command falls on the
  // closing '>'.
  std::size_t commandPlace(std::int32_t offset, std::size_t close) const {
    if (offset >= 0 && static_cast<std::size_t>(offset) < commandIndex_.size())
      return commandIndex_[static_cast<std::size_t>(offset)];
    return close;
  }

  // The command is complete here. References are checked whatever its first letter; the letter
  // then decides what the command does to the title and the pending length.
  void endCommand(std::size_t close) {
    std::size_t quotes = static_cast<std::size_t>(std::count(command_.begin(), command_.end(), '"'));
    if (quotes % 2 != 0) {
      std::size_t last = command_.rfind('"');
      error(commandIndex_[last], "quoted argument is not closed before the command's '>'");
    }
    const std::vector<CommandRef> refs = FindCommandRefs(command_);
    for (const CommandRef& ref : refs) reference(ref, commandPlace(ref.offset, close));
    if (command_.empty()) return;
    switch (command_[0]) {
      case 'H':
        // A second <H> before <J> keeps the first start for the message but counts the length
        // afresh.
        if (!title_) titleStart_ = commandStart_;
        title_ = true;
        titleReported_ = false;
        pending_ = 0;
        break;
      case 'J':
        title_ = false;
        pending_ = 0;
        break;
      case 'a':
        if (title_) appendPending(commandStart_, 1);
        break;
      case 'l':
        if (title_) appendPending(commandStart_, lengthOfFirst(refs, RefKind::Variable, context_.valueLengths));
        break;
      case 'u':
        // Counted outside a title too, where the name stands as plain words: '<' has just set
        // pending_ to 0, so a paragraph that ends with <u *k> ends in pending text and finish()
        // reports it. A name of 10 characters adds 11.
        appendPending(commandStart_, lengthOfFirst(refs, RefKind::RestartPoint, context_.restartNameLengths) + 1);
        break;
      default:
        break;
    }
  }

  // The length listed for what the command names first of that kind: the
  // longest value <l %v> can show, or the name that <u *k> appends.
  static int lengthOfFirst(const std::vector<CommandRef>& refs, RefKind kind, const std::vector<int>& lengths) {
    // Only the first reference of the kind counts. An index outside the list adds 0.
    for (const CommandRef& ref : refs) {
      if (ref.kind != kind) continue;
      if (ref.value < 0 || ref.value >= static_cast<std::int64_t>(lengths.size())) return 0;
      return lengths[static_cast<std::size_t>(ref.value)];
    }
    return 0;
  }

  void reference(const CommandRef& ref, std::size_t at) {
    std::int64_t v = ref.value;
    auto inside = [v](int count) { return v >= 0 && v < count; };
    std::string n = std::to_string(v);
    switch (ref.kind) {
      case RefKind::Paragraph:
        if (!inside(context_.paragraphs))
          error(at, "target " + n + " leads to paragraph " + std::to_string(ParagraphOfWritten(v)) +
                        ", outside the book's 1 to " + std::to_string(context_.paragraphs) +
                        " (a paragraph in a command is written one less than its number)");
        break;
      case RefKind::Variable:
        if (!inside(context_.variables)) error(at, "variable %" + n + " does not exist: " + Range("variables", context_.variables));
        break;
      case RefKind::RestartPoint:
        if (!inside(context_.restartPoints))
          error(at, "restart point *" + n + " does not exist: " + Range("restart points", context_.restartPoints));
        break;
      case RefKind::Picture:
        if (!inside(context_.pictures)) error(at, "picture " + n + " does not exist: " + Range("pictures", context_.pictures));
        break;
      case RefKind::Sound:
        if (!inside(context_.sounds)) error(at, "sound " + n + " does not exist: " + Range("sounds", context_.sounds));
        break;
      // For labels and answers the value is a length, not an index into a table.
      case RefKind::Label:
        if (v > kMaxLabel) error(at, "label of " + n + " characters; at most 99 fit");
        break;
      case RefKind::Answer:
        if (v > kMaxAnswer) error(at, "answer of " + n + " characters; at most 19 fit");
        break;
    }
  }

  // Reports one problem at most, in this order because an earlier one spoils the later tests: an
  // unclosed command has swallowed the text after it, and in an open title pending_ counts title
  // characters, not plain words.
  void finish() {
    if (mode_ == Mode::InCommand) {
      error(commandStart_, "command is not closed with '>'");
      return;
    }
    if (title_) {
      error(titleStart_, "title begun with <H> is not ended with <J> in this paragraph");
      return;
    }
    if (pending_ > 0)
      error(pendingStart_,
            "paragraph text must end in a command (by custom <G>): the reader never shows the words after the last one");
  }

  const std::string& file_;
  const ParagraphSource& p_;
  const std::string& text_;
  const TextContext& context_;
  std::vector<Diagnostic>& diagnostics_;

  Mode mode_ = Mode::BetweenWords;
  bool title_ = false;
  std::size_t titleStart_ = 0;
  bool titleReported_ = false;
  int pending_ = 0;
  std::size_t pendingStart_ = 0;
  bool wordReported_ = false;
  std::string command_;
  std::vector<std::size_t> commandIndex_;  // where each command character stands in the text
  std::size_t commandStart_ = 0;
  bool commandReported_ = false;
};

}  // namespace

void CheckParagraphText(const std::string& file, const ParagraphSource& paragraph, const TextContext& context,
                        std::vector<Diagnostic>& diagnostics) {
  // Each paragraph gets a fresh checker, so that no open title or command carries over to the
  // next.
  TextChecker(file, paragraph, context, diagnostics).run();
}

}  // namespace qv::bookc
