/*
 * Reads the current page and control bar of a running reader into a flat list of choices, and
 * words a chosen button as a line for the scripted runner. ReadChoices gathers buttons, then typed
 * answers, then bar buttons. The playthrough picks from that list by index, so the order decides
 * what a given seed does. ClickAction must run before the click, while the page still shows the
 * button it describes.
 */
#include "tools/playthrough/page_choices.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"
#include "tools/runner/screen.h"

namespace qv::play {
namespace {

// Tried in turn for the answer that matches none.
constexpr const char* kWrongAnswers[] = {"x", "q", "z", "0", "-", "xq", "qz"};

// The 'S' entry tied to this control id, or null. The scan is bounded by the table's capacity as
// well as by its count.
const HotwordEntry* AnswerHotword(const Reader& r, std::int32_t id) {
  for (std::int16_t i = 0; i < r.scanner.hotwordCount && i < kHotwordCapacity; ++i) {
    const HotwordEntry& e = r.hotwords.entries[i];
    if (e.kind == 'S' && e.controlId == id) return &e;
  }
  return nullptr;
}

// The box `type` fills: the focused one, else the first.
const EntryBoxRecord* TypedBox(HeadlessPlatform& platform, const Reader& r) {
  const EntryBoxRecord* box = nullptr;
  for (std::int16_t i = 0; i < r.page.entryCount; ++i) {
    const EntryBoxRecord& e = r.page.entries[i];
    if (platform.control(e.control) == nullptr) continue;
    // The first box with a live control is kept unless a later one has the focus.
    if (box == nullptr || platform.focus() == e.control) box = &e;
  }
  return box;
}

// Cuts the text to the box's limit, then to the choice's buffer: with a limit of 3, "lamp" is
// stored as "lam". A negative limit cuts nothing. The buffer starts zeroed and its last byte is
// never written, so the copy stays terminated.
void AddAnswer(std::vector<PageChoice>& out, ControlHandle control, const char* text, std::int32_t limit) {
  PageChoice c;
  c.kind = ChoiceKind::Answer;
  c.control = control;
  std::size_t n = std::strlen(text);
  if (limit >= 0 && n > static_cast<std::size_t>(limit)) n = static_cast<std::size_t>(limit);
  if (n >= sizeof c.text) n = sizeof c.text - 1;
  std::memcpy(c.text, text, n);
  out.push_back(c);
}

// Adds nothing unless the box has an answer hotword. Empty answer slots are skipped, and answers
// that SameAnswer holds equal are offered once, so that repeats do not weigh on the random pick.
void Answers(HeadlessPlatform& platform, const Reader& r, std::vector<PageChoice>& out) {
  const EntryBoxRecord* box = TypedBox(platform, r);
  if (box == nullptr) return;
  const HeadlessPlatform::Control* c = platform.control(box->control);
  const HotwordEntry* hotword = AnswerHotword(r, c->spec.id);
  if (hotword == nullptr) return;
  std::size_t first = out.size();
  for (const char* answer : hotword->answers) {
    if (answer[0] == '\0') continue;
    bool again = false;
    // Starts at the first answer added here, since the buttons before it carry no text.
    for (std::size_t i = first; i < out.size(); ++i) again = again || SameAnswer(out[i].text, answer);
    if (!again) AddAnswer(out, box->control, answer, c->limit);
  }
  for (const char* wrong : kWrongAnswers) {
    bool matches = false;
    // An empty slot must not count as a match. If every candidate matches some answer, no wrong
    // answer is offered.
    for (const char* answer : hotword->answers) matches = matches || (answer[0] != '\0' && SameAnswer(wrong, answer));
    if (matches) continue;
    AddAnswer(out, box->control, wrong, c->limit);
    return;
  }
}

bool Digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// What the runner would read as `click #N` or `click id N` instead of a label.
bool ReadsAsNumber(const std::string& label) {
  std::string_view s = label;
  std::size_t start = s.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  s.remove_prefix(start);
  // "#12" reads as a number; "#" alone does not and is turned down by the length test below.
  if (s.size() > 1 && s[0] == '#') return Digits(s.substr(1));
  if (s.size() < 3 || (s[0] != 'i' && s[0] != 'I') || (s[1] != 'd' && s[1] != 'D') || s[2] != ' ') return false;
  s.remove_prefix(3);
  std::size_t first = s.find_first_not_of(' '), last = s.find_last_not_of(' ');
  // Spaces around the number are ignored, so "id  7 " counts as "id 7".
  return first != std::string_view::npos && Digits(s.substr(first, last - first + 1));
}

}  // namespace

// The control id is the fallback whenever the label is missing, empty, numeric in form or shared
// with another button of the page. Two buttons labelled "Go north" are therefore both clicked by
// id, even the first.
std::string ClickAction(const HeadlessPlatform& platform, const Reader& r, const PageChoice& choice) {
  std::string byId = "click id " + std::to_string(choice.id);
  std::optional<runner::Choice> chosen = runner::ButtonChoice(platform, r, choice.button);
  if (!chosen || chosen->label.empty() || ReadsAsNumber(chosen->label)) return byId;
  // The runner clicks the first button whose label is exactly the one given.
  for (std::int16_t i = 0; i < r.page.buttonCount; ++i) {
    if (i == choice.button) continue;
    std::optional<runner::Choice> other = runner::ButtonChoice(platform, r, i);
    if (other && other->label == chosen->label) return byId;
  }
  const std::string& label = chosen->label;
  // A label that already begins and ends with a quote gets a second pair, so that its own quotes
  // are kept as part of the label.
  bool keepAsIs = label.front() != ' ' && label.back() != ' ' && !(label.front() == '"' && label.back() == '"');
  return "click " + (keepAsIs ? label : "\"" + label + "\"");
}

void ReadChoices(HeadlessPlatform& platform, const Reader& r, std::vector<PageChoice>& out) {
  out.clear();
  for (std::int16_t i = 0; i < r.page.buttonCount; ++i) {
    const HeadlessPlatform::Control* c = platform.control(r.page.buttons[i].control);
    // Only enabled controls with ids from the page button base upwards count. One that is merely
    // scrolled out of view is still listed, as the playthrough scrolls to it before clicking.
    if (c == nullptr || !c->enabled || c->spec.id < kPageButtonIdBase) continue;
    PageChoice choice;
    choice.control = r.page.buttons[i].control;
    choice.id = c->spec.id;
    choice.button = i;
    out.push_back(choice);
  }
  Answers(platform, r, out);
  for (std::int32_t i = 0; i < kBarButtonCount; ++i) {
    std::string_view name = kBarButtons[i].text;
    if (name != "Next" && name != "Prev" && name != "Rtrn") continue;
    const HeadlessPlatform::Control* c = platform.control(r.bar.buttons[i]);
    if (c == nullptr || !c->enabled) continue;
    PageChoice choice;
    choice.kind = ChoiceKind::Bar;
    choice.control = r.bar.buttons[i];
    choice.bar = i;
    out.push_back(choice);
  }
}

}  // namespace qv::play
