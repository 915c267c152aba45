// Commands that set, add, copy, randomise and show variables, and that
// record and offer restart points.
#include <cstdio>

#include "book/book.h"
#include "book/message.h"
#include "page/page.h"
#include "script/command_handlers.h"
#include "script/hotwords.h"
#include "script/scanner.h"
#include "script/variables.h"
#include "shell/reader.h"

namespace qv {

namespace {

// The change waits until the hotword that the command's hotword part makes
// is chosen. kind: N or Q, or R for the value that R or r worked out.
void RegisterDeferred(Reader& r, const Command& c, char kind, std::int16_t number, std::int32_t value) {
  HotwordEntry* entry = BeginHotword(r, kind);
  if (entry == nullptr) return;  // the dispatcher reports the full table
  entry->number = number;
  entry->value = value;
  AddHotwordControl(r, c);
  ++r.scanner.hotwordCount;
}

std::int32_t ClampToRange(const Reader& r, std::int16_t v, std::int32_t x) {
  const VariableRecord* variable = FindVariable(r.book, v);
  std::int32_t limit = variable != nullptr ? variable->valueLimit : 0;
  std::int32_t minimum = variable != nullptr ? variable->valueMinimum : 0;
  if (x > limit - 1) x = limit - 1;
  if (x < minimum) x = minimum;
  return x;
}

// <R %v k>, <R %v %w>, <R %v z> and <r %v k>, each with an optional hotword part.
CommandOutcome SetOrAdd(Reader& r, const Command& c) {
  const CommandArguments& a = c.arguments;
  std::int16_t v = a.number(ArgumentRole::Variable);
  std::int32_t x;
  if (a.find(ArgumentRole::CopiedVariable) != nullptr) {
    x = GetVariableValue(r, a.number(ArgumentRole::CopiedVariable));
  } else if (a.find(ArgumentRole::Random) != nullptr) {
    x = NextRandom(r);
    const VariableRecord* variable = FindVariable(r.book, v);
    if (variable != nullptr && variable->valueLimit > 0) x %= variable->valueLimit;
  } else {
    std::int32_t k = a.number(ArgumentRole::Value);
    if (c.spec.shape == ArgumentShape::SetValue) {
      x = k;
    } else {
      x = k + GetVariableValue(r, v);
      if (x < 0) x = 0;
    }
  }
  x = ClampToRange(r, v, x);
  if (a.hotword)
    RegisterDeferred(r, c, 'R', v, x);
  else
    SetVariableValue(r, v, x);
  return Finished();
}

// <N %v> and <Q %v>: set or clear the held flag, now or when chosen.
CommandOutcome HeldFlag(Reader& r, const Command& c) {
  std::int16_t v = c.arguments.number(ArgumentRole::Variable);
  if (c.arguments.hotword)
    RegisterDeferred(r, c, c.spec.letter, v, 0);
  else
    SetHeldFlag(r, v, c.spec.letter == 'N' ? 1 : 0);
  return Finished();
}

// <l %v>: the variable's value as text, or its picture. A value index
// outside the value list shows nothing.
CommandOutcome ShowValue(Reader& r, const Command& c) {
  std::int16_t v = c.arguments.number(ArgumentRole::Variable);
  const VariableRecord* variable = FindVariable(r.book, v);
  if (variable == nullptr) return Finished();
  std::int32_t value = GetVariableValue(r, v);
  bool inList = value >= 0 && value < variable->valueLimit;
  switch (variable->kind) {
    case kTextVariable:
      if (inList && variable->textValues != nullptr) ShowText(r, variable->textValues[value]);
      break;
    case kNumberVariable: {
      char number[16];
      std::snprintf(number, sizeof number, " %d", static_cast<int>(value));
      ShowText(r, number);
      break;
    }
    case kPictureVariable:
      if (r.scanner.titleMode)
        ShowMessage(r.platform, "Images not allowed in title");
      else if (inList && variable->pictureValues != nullptr)
        AddPicture(r, variable->pictureValues[value], 1);
      break;
    default: break;
  }
  return Finished();
}

// <s *k>: the story has reached restart point k.
CommandOutcome RecordPoint(Reader& r, const Command& c) {
  RecordRestartPoint(r, c.arguments.number(ArgumentRole::RestartPoint));
  return Finished();
}

// <u *k "label">: a restart hotword, only for a point already reached; the
// block after it is skipped otherwise.
CommandOutcome OfferPoint(Reader& r, const Command& c) {
  const CommandArguments& a = c.arguments;
  std::int16_t k = a.number(ArgumentRole::RestartPoint);
  if (!IsReached(r, k)) return ReturnAtOnce(0);
  HotwordEntry* entry = BeginHotword(r, 'u');
  if (entry == nullptr) return Finished();
  entry->number = k;
  char label[kLabelSize];
  CopyArgumentText(c, ArgumentRole::Label, 0, label, sizeof label);
  entry->controlId = AddButton(r, label);
  // Kept where the other hotwords keep their target; the point's own
  // paragraph is where this one leads.
  entry->firstTarget = a.number(ArgumentRole::Unused);
  ++r.scanner.hotwordCount;
  const RestartPointRecord* point = FindRestartPoint(r.book, k);
  AppendToPending(r, point != nullptr && point->name != nullptr ? point->name : "", " ");
  return Finished();
}

}  // namespace

CommandHandler VariableCommandHandler(char letter) {
  switch (letter) {
    case 'R':
    case 'r': return SetOrAdd;
    case 'N':
    case 'Q': return HeldFlag;
    case 'l': return ShowValue;
    case 's': return RecordPoint;
    case 'u': return OfferPoint;
    default: return nullptr;
  }
}

}  // namespace qv
