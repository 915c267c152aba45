/*
 * Plays one reader session from a stream of actions, a line at a time, until the session closes,
 * the input ends or a line is too long. Each way out goes through the session's finish, which
 * gives the exit code. With options.interactive, Run also prompts, answers help itself and lets
 * the intro's timer fire while it waits.
 */
#include <poll.h>
#include <unistd.h>

#include <memory>

#include "tools/runner/action_lines.h"
#include "tools/runner/runner.h"
#include "tools/runner/session.h"

namespace qv::runner {

namespace {

constexpr const char* kHelp =
    "actions:\n"
    "  N or click #N      the page's choice number N (click LABEL, click id ID also work)\n"
    "  type TEXT          type into the entry box and press Enter (end with <Tab> for Tab)\n"
    "  menu TEXT          a menu item: Start at the Beginning, Information, Restart, Objective,\n"
    "                     Sounds, Hints, About, Credits, Exit\n"
    "  press NAME         a bar button: ?, Rstrt, Info, Rtrn, Prev, Next\n"
    "  key NAME           PageUp, PageDown, Home, End, Up, Down, Left, Right\n"
    "  scroll NAME        the scroll bar: Up, Down, PageUp, PageDown, Top, Bottom\n"
    "  tick, clear        the sound page's check box\n"
    "  timer              fire the pending timer now\n"
    "  resize WxH         the window's outer size\n"
    "  show               the page again\n"
    "  close              close the window (the place in the book is kept)\n";

// With choices 1 and 2 and an entry box shown, this prints "(choose 1 2; type TEXT; help for more)
// > ". An entry box is not listed by its number, as it takes text.
void Prompt(std::ostream& out, Session& session) {
  Screen s = session.screen();
  std::string choices;
  for (const Choice& c : s.choices)
    if (c.shown && c.kind != ChoiceKind::EntryBox) choices += " " + std::to_string(c.number);
  bool box = false;
  for (const Choice& c : s.choices) box = box || (c.shown && c.kind == ChoiceKind::EntryBox);
  out << "(";
  if (!choices.empty()) out << "choose" << choices << "; ";
  if (box) out << "type TEXT; ";
  out << "help for more) > " << std::flush;
}

// Waits up to ms for a line on standard input; false when none came.
bool InputWithin(std::istream& in, std::int32_t ms) {
  // Input the stream has already buffered no longer shows in poll, so it is looked for first.
  if (in.rdbuf()->in_avail() > 0) return true;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  // Only a timeout gives 0. The end of the input or a failed poll counts as input, and the caller
  // goes on to read.
  return ::poll(&fd, 1, ms) != 0;
}

}  // namespace

std::int32_t Run(const Book& book, std::istream& in, std::ostream& out, const RunnerOptions& options) {
  auto session = std::make_unique<Session>(book, options, out);
  if (options.interactive) {
    // The answer comes from the same stream as the actions, so a question takes the next line.
    // Other words ask again.
    session->platform().setYesNoAsker([&in, &out](const std::string& text, const std::string& caption) {
      for (;;) {
        out << caption << ": " << text << " (yes/no) > " << std::flush;
        std::string a;
        // The end of the input, or a line too long, means No; asking again might never end.
        if (ReadActionLine(in, a) != LineRead::Line) return MessageBoxAnswer::No;
        if (a == "yes" || a == "y" || a == "Yes") return MessageBoxAnswer::Yes;
        if (a == "no" || a == "n" || a == "No") return MessageBoxAnswer::No;
      }
    });
  }
  if (!session->start()) return session->finish();
  std::string line;
  std::int32_t lineNumber = 0;
  bool refused = false;
  while (!session->closed()) {
    if (options.interactive) {
      Prompt(out, *session);
      // The intro's timer runs by itself for a person at a terminal.
      std::int32_t ms = session->platform().timerMilliseconds(kIntroTimer);
      // When the time runs out, the timer's action is performed without a line being read or
      // counted, and the loop prompts again for the page as it then is.
      if (ms > 0 && !InputWithin(in, ms)) {
        out << "\n";
        session->perform("timer");
        continue;
      }
    }
    LineRead read = ReadActionLine(in, line);
    if (read == LineRead::End) break;
    ++lineNumber;
    if (read == LineRead::TooLong) {
      // The rest of such an input is no actions either: the reader closes
      // as at the end of the input, and the run says it was refused.
      out << "error: line " << lineNumber << " is longer than " << kLongestActionLine
          << " characters: the actions stop here\n";
      refused = true;
      break;
    }
    // Answered here only for a person; in a script these lines go to the session like others.
    if (options.interactive && (line == "help" || line == "?")) {
      out << kHelp;
      continue;
    }
    session->perform(line);
  }
  // Called after a refused line too, so the session is closed in the same way; only the exit code
  // differs.
  std::int32_t code = session->finish();
  return refused ? kRefusedInput : code;
}

}  // namespace qv::runner
