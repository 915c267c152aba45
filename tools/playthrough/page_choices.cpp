#include "tools/playthrough/page_choices.h"

#include <cstring>

#include "page/control_bar.h"
#include "platform/headless/headless_platform.h"
#include "shell/reader.h"

namespace qv::play {
namespace {

// Tried in turn for the answer that matches none.
constexpr const char* kWrongAnswers[] = {"x", "q", "z", "0", "-", "xq", "qz"};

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
    if (box == nullptr || platform.focus() == e.control) box = &e;
  }
  return box;
}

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
    for (std::size_t i = first; i < out.size(); ++i) again = again || SameAnswer(out[i].text, answer);
    if (!again) AddAnswer(out, box->control, answer, c->limit);
  }
  for (const char* wrong : kWrongAnswers) {
    bool matches = false;
    for (const char* answer : hotword->answers) matches = matches || (answer[0] != '\0' && SameAnswer(wrong, answer));
    if (matches) continue;
    AddAnswer(out, box->control, wrong, c->limit);
    return;
  }
}

}  // namespace

void ReadChoices(HeadlessPlatform& platform, const Reader& r, std::vector<PageChoice>& out) {
  out.clear();
  for (std::int16_t i = 0; i < r.page.buttonCount; ++i) {
    const HeadlessPlatform::Control* c = platform.control(r.page.buttons[i].control);
    if (c == nullptr || !c->enabled || c->spec.id < kPageButtonIdBase) continue;
    PageChoice choice;
    choice.control = r.page.buttons[i].control;
    choice.id = c->spec.id;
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
