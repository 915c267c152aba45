// What a page offers a random playthrough, read the way the scripted runner
// finds it, so that every choice can be written as a runner action.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script/hotwords.h"

namespace qv {
class HeadlessPlatform;
struct Reader;
}

namespace qv::play {

enum class ChoiceKind : std::uint8_t {
  Button,  // a hotword or item button: `click id ID`
  Answer,  // a text typed into the entry box and confirmed: `type "TEXT"`
  Bar,     // Next, Prev or Rtrn of the control bar: `press NAME`
};

struct PageChoice {
  ChoiceKind kind = ChoiceKind::Button;
  ControlHandle control = 0;
  std::int32_t id = 0;       // Button: its control id
  std::int16_t button = 0;   // Button: its index among the page's buttons
  std::int32_t bar = 0;      // Bar: its index in the control bar
  char text[kAnswerSize] = {};  // Answer: what is typed
};

// The page's hotword and item buttons that are enabled, each answer of the
// entry box the runner types into and one answer that matches none, and the
// bar's Next, Prev and Rtrn while they are enabled. Clears out first.
void ReadChoices(HeadlessPlatform& platform, const Reader& reader, std::vector<PageChoice>& out);

// The runner's action that clicks a Button choice, by the label a reader
// sees (`click Take the lamp`, in quotes where its spaces would be lost),
// or by its control id where the label would click another button first
// or read as a number.
std::string ClickAction(const HeadlessPlatform& platform, const Reader& reader, const PageChoice& choice);

}  // namespace qv::play
