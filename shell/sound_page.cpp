// The sound page: one check box for the sound switch, and Ok.
#include "page/fonts.h"
#include "page/page.h"
#include "shell/builtin_pages.h"
#include "shell/commands.h"
#include "shell/reader.h"

namespace qv {

namespace {

constexpr std::int32_t kCheckBoxWidthInCharacters = 14;
constexpr std::int32_t kCheckBoxExtraHeight = 4;

// The box is made here, visible at once, and entered as the page's next
// button so that the layout places it like any other. 0 when it cannot be.
ControlHandle AddSoundCheckBox(Reader& r) {
  r.fonts.lineHeight += kCheckBoxExtraHeight;
  ControlSpec spec;
  spec.cls = ControlClass::Button;
  spec.style = style::kChild | style::kVisible | style::kAutoCheckBox;
  spec.text = "Sound";
  spec.id = cmd::kSoundCheckBox;
  spec.x = 0;
  spec.y = r.fonts.cursorY;
  spec.width = kCheckBoxWidthInCharacters * r.fonts.aveCharWidth;
  spec.height = r.fonts.lineHeight;
  ControlHandle box = r.platform.createControl(spec);
  if (box == 0) return 0;
  std::int16_t index = AddOwnControl(r, box, static_cast<std::int16_t>(spec.width),
                                     static_cast<std::int16_t>(spec.height), spec.x,
                                     static_cast<std::int16_t>(spec.y));
  if (index < 0) {
    r.platform.destroyControl(box);  // no room for it in the button table
    return 0;
  }
  r.pages.soundCheckBox = index;
  return box;
}

}  // namespace

void BuildSoundPage(Reader& r) {
  r.pages.soundCheckBox = -1;
  r.pages.soundCheckBoxControl = 0;
  AddLineBreak(r);
  AddLineBreak(r);
  AddLineBreak(r);
  SetAlignment(r, Alignment::Center);
  ControlHandle box = AddSoundCheckBox(r);
  if (box == 0) {
    r.platform.messageBox("Could not create button", "No Memory", MessageBoxStyle::Ok, false);
    r.platform.postMessage(WindowMessage::Close, 0);
    return;
  }
  r.platform.setCheck(box, r.soundSwitch == 1);
  r.pages.soundCheckBoxControl = box;
  for (int i = 0; i < 6; ++i) AddLineBreak(r);
  AddButton(r, "Ok", cmd::kSoundOk);
  AddLineBreak(r);
  SetAlignment(r, Alignment::Left);
  r.pages.soundPage = true;
}

}  // namespace qv
