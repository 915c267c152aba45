// What the reader's window shows, read off the headless backend and the
// reader's own tables, and the two ways the runner prints it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qv {

class HeadlessPlatform;
struct Reader;

namespace runner {

struct ScreenText {
  std::int32_t order = 0;  // place among the paint's drawings
  std::int32_t x = 0;  // where the text's first character appears
  std::int32_t y = 0;  // top of its line
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool bold = false;
  std::string align;  // "left", "centre" or "right": the drawing's alignment flag
  bool title = false;     // drawn centred across the whole window
  bool inverted = false;  // the title band: light text on a dark band
  std::string text;
};

struct ScreenPicture {
  std::int32_t order = 0;
  std::int32_t resourceId = 0;
  Rect rect;
};

enum class ChoiceKind : std::uint8_t { Button, PictureButton, PushButton, CheckBox, EntryBox };

// A control of the page, in the order of the page's tables: buttons first,
// then entry boxes.
struct Choice {
  std::int32_t number = 0;  // 1, 2, ...: what `click #n` names
  ChoiceKind kind = ChoiceKind::Button;
  std::int32_t id = 0;
  std::string label;  // a picture button: "picture <resource id>"
  std::int32_t pictureId = 0;
  ControlHandle control = 0;
  Rect rect;
  bool shown = false;
  bool enabled = true;
  bool checked = false;
  bool focus = false;
  std::string typed;         // entry box
  std::int32_t maxLength = 0;  // entry box
};

struct BarState {
  const char* name = "";
  std::int32_t id = 0;
  ControlHandle control = 0;
  bool enabled = false;
};

struct Screen {
  std::string caption;
  std::int32_t clientWidth = 0;
  std::int32_t clientHeight = 0;
  std::int32_t textAreaBottom = 0;
  ScrollInfo scroll;
  std::vector<ScreenText> texts;
  std::vector<ScreenPicture> pictures;
  std::vector<Choice> choices;
  std::vector<BarState> bar;
  // Navigation, for the reader of a transcript.
  std::int16_t current = 0;
  std::int16_t returnParagraph = 0;
  bool mainStory = true;
  std::int32_t pendingPage = 0;
  bool soundOn = false;
};

Screen ReadScreen(HeadlessPlatform& platform, const Reader& reader);
// Button index or entry box index of the page as a choice (numbered 0), or
// nothing when its control is gone.
std::optional<Choice> ButtonChoice(const HeadlessPlatform& platform, const Reader& reader, std::int16_t index);
std::optional<Choice> EntryChoice(const HeadlessPlatform& platform, const Reader& reader, std::int16_t index);

// Every item with its coordinates, one per line: for transcripts.
void PrintScreen(std::ostream& out, const Screen& screen);
// The page as a reader sees it, line by line, the choices numbered: for a
// terminal.
void PrintReadingView(std::ostream& out, const Screen& screen);
// The choices a page offers, on one line: for error messages and prompts.
std::string DescribeChoices(const Screen& screen);
// How to scroll a page down: Page Down reaches the page only when no entry
// box has the keys; the scroll bar always does.
std::string PageDownHint(const Screen& screen);

}  // namespace runner
}  // namespace qv
