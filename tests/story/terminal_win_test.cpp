// The carried book played to its full victory at the terminal with keys
// alone, through a pseudo-terminal: each choice found on the screen by its
// label (scrolling down the page for it as a person does) and chosen by its
// number, the riddle typed on the bottom line, Return taken with its key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/story/routes.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_directory.h"

namespace qv::test {
namespace {

constexpr const char* kPageDown = "\x1B[6~";
constexpr const char* kHome = "\x1B[H";

// The number the screen shows for the choice with this label, or "".
std::string NumberOf(const std::string& screen, const std::string& label) {
  std::string tail = " " + label + "]";
  for (std::size_t at = screen.find(tail); at != std::string::npos; at = screen.find(tail, at + 1)) {
    std::size_t open = screen.rfind('[', at);
    if (open == std::string::npos) continue;
    std::string number = screen.substr(open + 1, at - open - 1);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) return number;
  }
  return "";
}

// Sends keys and reads until the screen has changed and settled.
void Press(PtySession& pty, const std::string& keys) {
  std::string before = pty.screen();
  pty.send(keys);
  for (int i = 0; i < 100 && pty.screen() == before; ++i) pty.settle(20, 50);
  pty.settle(30, 1000);
}

// The top row says where the page stands: nothing, "top", "NN%" or "end".
void ToTheTop(PtySession& pty) {
  std::string head = pty.rows().front();
  if (head.ends_with("%") || head.ends_with("end")) Press(pty, kHome);
}

bool Choose(PtySession& pty, const std::string& label) {
  ToTheTop(pty);
  for (int page = 0; page < 12; ++page) {
    std::string number = NumberOf(pty.screen(), label);
    if (!number.empty()) {
      Press(pty, number);
      if (pty.screen().find("Choice " + number + "_") != std::string::npos) Press(pty, "\r");
      return true;
    }
    if (pty.screen().find("more below") == std::string::npos &&
        pty.screen().find("More below") == std::string::npos)
      break;
    Press(pty, kPageDown);
  }
  return false;
}

TEST(CarriedBookAtTheTerminal, TheWinningRoadIsPlayedWithKeysAlone) {
  ScratchDirectory dir;
  PtySession pty({QV_RUNNER_PROGRAM, "--dir", dir.path(), "--seed", "180", "--pictures", "text"}, 100, 40,
                 {"TERM=xterm-256color", "LANG=C.UTF-8"});
  ASSERT_TRUE(pty.waitFor("Presents"));
  Press(pty, "\r");
  Press(pty, "\r");
  Press(pty, "n");
  for (const std::string& action : TheWinningRoad()) {
    SCOPED_TRACE(action);
    if (action.rfind("click ", 0) == 0) {
      ASSERT_TRUE(Choose(pty, action.substr(6))) << pty.screen();
    } else if (action.rfind("type ", 0) == 0) {
      Press(pty, "\r");
      ASSERT_NE(pty.screen().find("Your answer"), std::string::npos) << pty.screen();
      Press(pty, action.substr(5));
      Press(pty, "\r");
    } else if (action == "press Rtrn") {
      Press(pty, "u");
    } else {
      FAIL() << "no key for " << action;
    }
  }
  ToTheTop(pty);
  EXPECT_NE(pty.screen().find("Dawn over a Saved Town"), std::string::npos) << pty.screen();
  pty.send("q");
  EXPECT_TRUE(ExitedWith(pty.wait(), 0));
}

}  // namespace
}  // namespace qv::test
