// Hotwords: the choices a page offers, and what choosing one does.
#include "script/hotwords.h"

#include <algorithm>
#include <cstring>

#include "page/page.h"
#include "script/command_handlers.h"
#include "script/page_build.h"
#include "script/variables.h"

namespace qv {

namespace {

// Keeps the low 8 bits as a signed number: 200 becomes -56 and 256 becomes 0.
std::int8_t Low8(std::int32_t value) { return static_cast<std::int8_t>(value & 0xFF); }

// Must come last: until the count moves, NextHotwordEntry keeps returning the same slot, which is
// how BeginHotword and AddHotwordControl fill one entry between them.
void CountHotword(PageBuild& b) { ++b.scanner.hotwordCount; }

// <M "label" n>, <g "label" n>, <m "label" n>, or a picture number for the label.
CommandOutcome ButtonHotword(PageBuild& b, const Command& c) {
  if (BeginHotword(b, c.spec.letter) == nullptr) return Finished();
  AddHotwordControl(b, c);
  CountHotword(b);
  return Finished();
}

// <L "label" (t) p1 p2> and <d "label" (t1) p1 (t2) p2 (t3) p3 p4>. The
// thresholds are kept as running sums in 8 bits: any number written there,
// however large, only wraps.
CommandOutcome DiceHotword(PageBuild& b, const Command& c) {
  HotwordEntry* entry = BeginHotword(b, c.spec.letter);
  if (entry == nullptr) return Finished();
  const CommandArguments& a = c.arguments;
  char label[kLabelSize];
  CopyArgumentText(c, a.find(ArgumentRole::Label), label, sizeof label);
  entry->controlId = AddButton(b, label);
  // Thresholds written 20, 30 and 40 are stored as 20, 50 and 90, so on a 100-sided roll 60 takes
  // the third target and 95 the failure target.
  std::int8_t first = Low8(a.number(ArgumentRole::Threshold, 0));
  entry->value = first;
  entry->firstTarget = a.number(ArgumentRole::Target, 0);
  // A band that was not read keeps the 0 that BeginHotword gave it, and no roll is that low.
  if (a.find(ArgumentRole::Threshold, 1) != nullptr) {
    entry->secondThreshold = Low8(first + Low8(a.number(ArgumentRole::Threshold, 1)));
    entry->secondTarget = a.number(ArgumentRole::Target, 1);
    if (a.find(ArgumentRole::Threshold, 2) != nullptr) {
      entry->thirdThreshold = Low8(entry->secondThreshold + Low8(a.number(ArgumentRole::Threshold, 2)));
      entry->thirdTarget = a.number(ArgumentRole::Target, 2);
    }
  }
  entry->failureTarget = a.number(ArgumentRole::Failure);
  CountHotword(b);
  return Finished();
}

// <S (answer) p1 p2>, with up to three answers before the failure target.
CommandOutcome AnswerHotword(PageBuild& b, const Command& c) {
  HotwordEntry* entry = BeginHotword(b, 'S');
  if (entry == nullptr) return Finished();
  const CommandArguments& a = c.arguments;
  // The targets are separate fields, so pointers let one loop fill them beside the answers array;
  // a group without a target stores 0.
  std::int16_t* targets[kAnswerGroups] = {&entry->firstTarget, &entry->secondTarget, &entry->thirdTarget};
  for (std::int8_t group = 0; group < kAnswerGroups; ++group) {
    CopyArgumentText(c, a.find(ArgumentRole::Answer, group), entry->answers[group], kAnswerSize);
    *targets[group] = a.number(ArgumentRole::Target, group);
  }
  entry->failureTarget = a.number(ArgumentRole::Failure);
  // The box takes no more characters than the longest answer has.
  std::size_t longest = 0;
  // Answers of 5 and 7 characters give a box that takes 7.
  for (const char* answer : entry->answers) longest = std::max(longest, std::strlen(answer));
  entry->controlId = AddEntryBox(b, static_cast<std::int16_t>(longest));
  CountHotword(b);
  return Finished();
}

std::int16_t AnswerTarget(const HotwordEntry& entry, const char* typed) {
  // Tested first, so that blank input is never compared with the empty slot of an unwritten
  // answer.
  if (BlankAnswer(typed)) return entry.failureTarget;
  const std::int16_t targets[3] = {entry.firstTarget, entry.secondTarget, entry.thirdTarget};
  // When two answers both match, the earlier group wins.
  for (int i = 0; i < 3; ++i)
    if (SameAnswer(typed, entry.answers[i])) return targets[i];
  return entry.failureTarget;
}

// Rolls are compared as signed numbers: a threshold of 0 or below (a missing
// band, or a sum that wrapped) never matches.
std::int16_t DiceTarget(PageBuild& b, const HotwordEntry& entry, const CommandSpec& spec) {
  const std::int32_t thresholds[kDiceBands] = {entry.value, entry.secondThreshold, entry.thirdThreshold};
  const std::int16_t targets[kDiceBands] = {entry.firstTarget, entry.secondTarget, entry.thirdTarget};
  // The remainder runs from 0 to dieSides - 1, hence the + 1. A dice row of the command table
  // needs a nonzero dieSides, or this divides by zero.
  std::int32_t roll = NextRandom(b) % spec.dieSides + 1;
  // The first band that reaches the roll wins, so order matters. L compares only its first band,
  // even when the entry holds more.
  for (int band = 0; band < spec.rolledBands && band < kDiceBands; ++band)
    if (roll <= thresholds[band]) return targets[band];
  return entry.failureTarget;
}

}  // namespace

CommandHandler HotwordCommandHandler(char letter) {
  switch (letter) {
    case 'M':
    case 'g':
    case 'm': return ButtonHotword;
    case 'L':
    case 'd': return DiceHotword;
    case 'S': return AnswerHotword;
    default: return nullptr;
  }
}

// The count doubles as the index of the next free slot. Nothing is reserved here: two calls
// without a count between them return the same entry.
HotwordEntry* NextHotwordEntry(PageBuild& b) {
  std::int16_t count = b.scanner.hotwordCount;
  if (count < 0 || count >= kHotwordCapacity) return nullptr;
  return &b.hotwords.entries[count];
}

HotwordEntry* BeginHotword(PageBuild& b, char kind) {
  HotwordEntry* entry = NextHotwordEntry(b);
  if (entry == nullptr) return nullptr;
  *entry = HotwordEntry{};
  entry->kind = kind;
  return entry;
}

// Call it after BeginHotword and before the hotword is counted; once counted, this would write
// into the following slot.
void AddHotwordControl(PageBuild& b, const Command& c) {
  HotwordEntry* entry = NextHotwordEntry(b);
  if (entry == nullptr) return;
  const CommandArguments& a = c.arguments;
  // A label takes precedence; without one the button gets the picture number, or 0 when none was
  // read.
  if (const Argument* text = a.find(ArgumentRole::Label)) {
    char label[kLabelSize];
    CopyArgumentText(c, text, label, sizeof label);
    entry->controlId = AddButton(b, label);
  } else {
    entry->controlId = AddPictureButton(b, a.number(ArgumentRole::Picture));
  }
  entry->firstTarget = a.number(ArgumentRole::Target);
}

std::optional<ParagraphMove> ResolveHotword(PageBuild& b, std::int16_t controlId, const char* typedText) {
  if (typedText == nullptr) typedText = "";
  // Only counted entries are searched, so a slot begun but never counted cannot be chosen. If ids
  // repeat, the first entry wins.
  std::int16_t count = std::min<std::int16_t>(b.scanner.hotwordCount, kHotwordCapacity);
  std::int16_t found = 0;
  while (found < count && b.hotwords.entries[found].controlId != controlId) ++found;
  if (found >= count) return std::nullopt;
  const HotwordEntry& entry = b.hotwords.entries[found];
  // The kind is the command's letter, so its table row supplies the move: a side trip for g, the
  // main story for m and u.
  const CommandSpec* spec = FindCommand(entry.kind);
  if (spec == nullptr) return std::nullopt;
  // Kinds that only change a variable, and plain buttons, keep this target; dice, answers and
  // restart points replace it.
  std::int16_t target = entry.firstTarget;
  switch (entry.kind) {
    case 'L':
    case 'd': target = DiceTarget(b, entry, *spec); break;
    case 'S': target = AnswerTarget(entry, typedText); break;
    case 'u':
      RestoreRestartPoint(b, entry.number);
      target = RestartParagraph(b, entry.number);
      break;
    case 'N': SetHeldFlag(b, entry.number, 1); break;
    case 'Q': SetHeldFlag(b, entry.number, 0); break;
    case 'R': SetVariableValue(b, entry.number, entry.value); break;
    default: break;
  }
  return ParagraphMove{static_cast<std::int16_t>(ParagraphOfWritten(target)), spec->move};
}

std::int32_t NextRandom(PageBuild& b) {
  RandomGenerator& g = b.random;
  if (!g.seeded) {
    // Seeded at the first draw, not at construction. Runs whose first draw sees the same
    // tickCount() / 60 get the same sequence.
    g.state = b.platform.tickCount() / 60u;
    g.seeded = true;
  }
  // Unsigned arithmetic wraps at 32 bits, as the generator needs. From state 0 the next state is
  // 2531011, whose upper bits give 38: a roll of 39 on 100 sides, or 19 on 20.
  g.state = g.state * 214013u + 2531011u;
  return static_cast<std::int32_t>((g.state >> 16) & 32767u);
}

}  // namespace qv
