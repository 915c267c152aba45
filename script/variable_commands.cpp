// Commands that set, add, copy, randomise and show variables, and that
// record and offer restart points.
#include "script/variable_commands.h"

#include <cstdio>

#include "book/book.h"
#include "book/message.h"
#include "page/page.h"
#include "script/hotwords.h"
#include "script/scanner.h"
#include "script/variables.h"
#include "shell/reader.h"

namespace qv {

namespace {

// After the value or flag, the end of the command applies it now; anything
// else is a hotword part ("label" n, or a picture number and n) and the
// change waits until that hotword is chosen.
bool AtEndOfCommand(const Reader& r) { return ArgChar(r) == '\0'; }

void RegisterDeferred(Reader& r, char kind, std::int16_t number, std::int32_t value) {
  HotwordEntry* entry = BeginHotword(r, kind);
  if (entry == nullptr) return;  // the dispatcher reports the full table
  entry->number = number;
  entry->value = value;
  ReadHotwordControl(r, SkipIf(r, '"') ? HotwordControl::Label : HotwordControl::Picture);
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
CommandOutcome SetOrAdd(Reader& r) {
  bool set = r.scanner.command[0] == 'R';
  SkipPast(r, '%');
  std::int16_t v = ReadShortNumber(r);
  SkipIf(r, ' ');
  std::int32_t x;
  if (set && SkipIf(r, '%')) {
    x = GetVariableValue(r, ReadShortNumber(r));
  } else if (set && SkipIf(r, 'z')) {
    x = NextRandom(r);
    const VariableRecord* variable = FindVariable(r.book, v);
    if (variable != nullptr && variable->valueLimit > 0) x %= variable->valueLimit;
  } else {
    std::int32_t k = ReadShortNumber(r);
    if (set) {
      x = k;
    } else {
      x = k + GetVariableValue(r, v);
      if (x < 0) x = 0;
    }
  }
  x = ClampToRange(r, v, x);
  SkipIf(r, ' ');
  if (AtEndOfCommand(r))
    SetVariableValue(r, v, x);
  else
    RegisterDeferred(r, 'R', v, x);
  return Finished();
}

// <N %v> and <Q %v>: set or clear the held flag, now or when chosen.
CommandOutcome HeldFlag(Reader& r) {
  char kind = r.scanner.command[0];
  SkipPast(r, '%');
  std::int16_t v = ReadShortNumber(r);
  SkipIf(r, ' ');
  if (AtEndOfCommand(r))
    SetHeldFlag(r, v, kind == 'N' ? 1 : 0);
  else
    RegisterDeferred(r, kind, v, 0);
  return Finished();
}

// <l %v>: the variable's value as text, or its picture. A value index
// outside the value list shows nothing.
CommandOutcome ShowValue(Reader& r) {
  SkipPast(r, '%');
  std::int16_t v = ReadShortNumber(r);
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
CommandOutcome RecordPoint(Reader& r) {
  SkipPast(r, '*');
  RecordRestartPoint(r, ReadShortNumber(r));
  return Finished();
}

// <u *k "label">: a restart hotword, only for a point already reached; the
// block after it is skipped otherwise.
CommandOutcome OfferPoint(Reader& r) {
  SkipPast(r, '*');
  std::int16_t k = ReadShortNumber(r);
  if (!IsReached(r, k)) return ReturnAtOnce(0);
  HotwordEntry* entry = BeginHotword(r, 'u');
  if (entry == nullptr) return Finished();
  entry->number = k;
  SkipPast(r, '"');
  ReadHotwordControl(r, HotwordControl::Label);
  ++r.scanner.hotwordCount;
  const RestartPointRecord* point = FindRestartPoint(r.book, k);
  AppendToPending(r, point != nullptr && point->name != nullptr ? point->name : "", " ");
  return Finished();
}

}  // namespace

void InstallVariableCommands(Reader& r) {
  AddCommandHandler(r, 'R', SetOrAdd);
  AddCommandHandler(r, 'r', SetOrAdd);
  AddCommandHandler(r, 'N', HeldFlag);
  AddCommandHandler(r, 'Q', HeldFlag);
  AddCommandHandler(r, 'l', ShowValue);
  AddCommandHandler(r, 's', RecordPoint);
  AddCommandHandler(r, 'u', OfferPoint);
}

}  // namespace qv
