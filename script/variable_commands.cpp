// Commands that set, add, copy, randomise and show variables, and that
// record and offer restart points.
#include <cstdio>

#include "book/book.h"
#include "book/message.h"
#include "page/page.h"
#include "script/command_handlers.h"
#include "script/hotwords.h"
#include "script/page_build.h"
#include "script/scanner.h"
#include "script/variables.h"

namespace qv {

namespace {

// The change waits until the hotword that the command's hotword part makes
// is chosen. kind: N or Q, or R for the value that R or r worked out.
void RegisterDeferred(PageBuild& b, const Command& c, char kind, std::int16_t number, std::int32_t value) {
  HotwordEntry* entry = BeginHotword(b, kind);
  if (entry == nullptr) return;  // the dispatcher reports the full table
  entry->number = number;
  entry->value = value;
  AddHotwordControl(b, c);
  ++b.scanner.hotwordCount;
}

std::int32_t ClampToRange(const PageBuild& b, std::int16_t v, std::int32_t x) {
  const VariableRecord* variable = FindVariable(b.book, v);
  std::int32_t limit = variable != nullptr ? variable->valueLimit : 0;
  std::int32_t minimum = variable != nullptr ? variable->valueMinimum : 0;
  if (x > limit - 1) x = limit - 1;
  if (x < minimum) x = minimum;
  return x;
}

// <R %v k>, <R %v %w>, <R %v z> and <r %v k>, each with an optional hotword part.
CommandOutcome SetOrAdd(PageBuild& b, const Command& c) {
  const CommandArguments& a = c.arguments;
  std::int16_t v = a.number(ArgumentRole::Variable);
  std::int32_t x;
  if (a.find(ArgumentRole::CopiedVariable) != nullptr) {
    x = GetVariableValue(b, a.number(ArgumentRole::CopiedVariable));
  } else if (a.find(ArgumentRole::Random) != nullptr) {
    x = NextRandom(b);
    const VariableRecord* variable = FindVariable(b.book, v);
    if (variable != nullptr && variable->valueLimit > 0) x %= variable->valueLimit;
  } else {
    std::int32_t k = a.number(ArgumentRole::Value);
    if (c.spec.shape == ArgumentShape::SetValue) {
      x = k;
    } else {
      x = k + GetVariableValue(b, v);
      if (x < 0) x = 0;
    }
  }
  x = ClampToRange(b, v, x);
  if (a.hotword)
    RegisterDeferred(b, c, 'R', v, x);
  else
    SetVariableValue(b, v, x);
  return Finished();
}

// <N %v> and <Q %v>: set or clear the held flag, now or when chosen.
CommandOutcome HeldFlag(PageBuild& b, const Command& c) {
  std::int16_t v = c.arguments.number(ArgumentRole::Variable);
  if (c.arguments.hotword)
    RegisterDeferred(b, c, c.spec.letter, v, 0);
  else
    SetHeldFlag(b, v, c.spec.letter == 'N' ? 1 : 0);
  return Finished();
}

// <l %v>: the variable's value as text, or its picture. A value index
// outside the value list shows nothing.
CommandOutcome ShowValue(PageBuild& b, const Command& c) {
  std::int16_t v = c.arguments.number(ArgumentRole::Variable);
  const VariableRecord* variable = FindVariable(b.book, v);
  if (variable == nullptr) return Finished();
  std::int32_t value = GetVariableValue(b, v);
  bool inList = value >= 0 && value < variable->valueLimit;
  switch (variable->kind) {
    case kTextVariable:
      if (inList && variable->textValues != nullptr) ShowText(b, variable->textValues[value]);
      break;
    case kNumberVariable: {
      char number[16];
      std::snprintf(number, sizeof number, " %d", static_cast<int>(value));
      ShowText(b, number);
      break;
    }
    case kPictureVariable:
      if (b.scanner.titleMode)
        ShowMessage(b.platform, "Images not allowed in title");
      else if (inList && variable->pictureValues != nullptr)
        AddPicture(b, variable->pictureValues[value], 1);
      break;
    default: break;
  }
  return Finished();
}

// <s *k>: the story has reached restart point k.
CommandOutcome RecordPoint(PageBuild& b, const Command& c) {
  RecordRestartPoint(b, c.arguments.number(ArgumentRole::RestartPoint));
  return Finished();
}

// <u *k "label">: a restart hotword, only for a point already reached; the
// block after it is skipped otherwise.
CommandOutcome OfferPoint(PageBuild& b, const Command& c) {
  const CommandArguments& a = c.arguments;
  std::int16_t k = a.number(ArgumentRole::RestartPoint);
  if (!IsReached(b, k)) return ReturnAtOnce(0);
  HotwordEntry* entry = BeginHotword(b, 'u');
  if (entry == nullptr) return Finished();
  entry->number = k;
  char label[kLabelSize];
  CopyArgumentText(c, a.find(ArgumentRole::Label), label, sizeof label);
  entry->controlId = AddButton(b, label);
  // Kept where the other hotwords keep their target; the point's own
  // paragraph is where this one leads.
  entry->firstTarget = a.number(ArgumentRole::Unused);
  ++b.scanner.hotwordCount;
  const RestartPointRecord* point = FindRestartPoint(b.book, k);
  AppendToPending(b, point != nullptr && point->name != nullptr ? point->name : "", " ");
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
