// The character page, shown for paragraph 6 when the book gives it no text:
// who the reader is and what they hold, each item a button to its
// description.
#include <cstring>

#include "book/book.h"
#include "page/page.h"
#include "script/variables.h"
#include "shell/builtin_pages.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv {

namespace {

constexpr const char* kCharacterVariable = "Character";

bool HasValueList(const VariableRecord& v) {
  return v.valueLimit > 0 &&
         ((v.kind == kTextVariable && v.textValues != nullptr) ||
          (v.kind == kPictureVariable && v.pictureValues != nullptr));
}

// The entry of the value list at the variable's value index, or nullptr
// when the index lies outside the list.
const char* CurrentText(const Reader& r, std::int32_t k) {
  const VariableRecord& v = r.book.variables[k];
  if (v.kind != kTextVariable || !HasValueList(v)) return nullptr;
  std::int32_t index = GetVariableValue(r, k);
  return index >= 0 && index < v.valueLimit ? v.textValues[index] : nullptr;
}

// " : " and the current value: its text, or for a picture variable its picture.
void AddCurrentValue(Reader& r, std::int32_t k) {
  const VariableRecord& v = r.book.variables[k];
  std::int32_t index = GetVariableValue(r, k);
  if (index < 0 || index >= v.valueLimit) return;
  if (v.kind == kTextVariable) {
    AddText(r, " : ");
    AddText(r, v.textValues[index]);
  } else if (v.kind == kPictureVariable) {
    AddText(r, " : ");
    AddPicture(r, v.pictureValues[index], 1);
  }
}

}  // namespace

void BuildCharacterPage(Reader& r) {
  std::int32_t count = r.book.variableCount;
  std::int32_t character = -1;
  for (std::int32_t k = 0; k < count; ++k) {
    r.pages.itemSlots[k] = -1;
    if (std::strcmp(r.book.variables[k].name, kCharacterVariable) != 0) continue;
    // Without a value it can show, the line names the variable itself.
    const char* who = CurrentText(r, k);
    AddText(r, "You are : ");
    r.pages.itemSlots[k] = AddButton(r, who != nullptr ? who : r.book.variables[k].name);
    AddLineBreak(r);
    character = k;
  }
  AddText(r, "You have the following items");
  for (std::int32_t k = 0; k < count; ++k) {
    if (GetHeldFlag(r, k) != 1 || k == character) continue;
    AddLineBreak(r);
    r.pages.itemSlots[k] = AddButton(r, r.book.variables[k].name);
    if (HasValueList(r.book.variables[k])) AddCurrentValue(r, k);
  }
}

void OpenItemDescription(Reader& r, std::int32_t controlId) {
  auto id = static_cast<std::int16_t>(controlId & 0xFFFF);
  std::int32_t count = r.book.variableCount;
  for (std::int32_t k = 0; k < count; ++k) {
    if (r.pages.itemSlots[k] != id) continue;
    SideTripTo(r, static_cast<std::int16_t>(ParagraphOfWritten(r.book.variables[k].descriptionParagraph)));
    return;
  }
}

}  // namespace qv
