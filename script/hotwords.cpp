// Hotwords: the choices a page offers, and what choosing one does.
#include "script/hotwords.h"

#include <algorithm>
#include <cstring>

#include "page/page.h"
#include "script/variables.h"
#include "shell/navigation.h"
#include "shell/reader.h"

namespace qv {

namespace {

std::int8_t Low8(std::int32_t value) { return static_cast<std::int8_t>(value & 0xFF); }

void CountHotword(Reader& r) { ++r.scanner.hotwordCount; }

// <M "label" n>, <g "label" n>, <m "label" n>, or a picture number for the label.
CommandOutcome ButtonHotword(Reader& r) {
  if (BeginHotword(r, r.scanner.command[0]) == nullptr) return Finished();
  SkipIf(r, ' ');
  ReadHotwordControl(r, SkipIf(r, '"') ? HotwordControl::Label : HotwordControl::Picture);
  CountHotword(r);
  return Finished();
}

// One optional "(t) p" group of a dice command: the running threshold sum
// in 8 bits and the band's target. false when no group stands here.
bool ReadDiceGroup(Reader& r, std::int8_t sumBefore, std::int8_t& sum, std::int16_t& target) {
  if (!SkipIf(r, '(')) return false;
  // Summed in 8 bits: any number written there, however large, only wraps.
  sum = Low8(sumBefore + Low8(ReadNumber(r)));
  SkipIf(r, ')');
  SkipIf(r, ' ');
  target = ReadShortNumber(r);
  SkipIf(r, ' ');
  return true;
}

// <L "label" (t) p1 p2> and <d "label" (t1) p1 (t2) p2 (t3) p3 p4>.
CommandOutcome DiceHotword(Reader& r) {
  HotwordEntry* entry = BeginHotword(r, r.scanner.command[0]);
  if (entry == nullptr) return Finished();
  SkipPast(r, '"');
  char label[kLabelSize];
  ReadArgumentText(r, '"', label, sizeof label);
  entry->controlId = AddButton(r, label);
  SkipPast(r, '(');
  std::int8_t first = Low8(ReadNumber(r));
  entry->value = first;
  SkipIf(r, ')');
  SkipIf(r, ' ');
  entry->firstTarget = ReadShortNumber(r);
  SkipIf(r, ' ');
  if (ReadDiceGroup(r, first, entry->secondThreshold, entry->secondTarget))
    ReadDiceGroup(r, entry->secondThreshold, entry->thirdThreshold, entry->thirdTarget);
  entry->failureTarget = ReadShortNumber(r);
  CountHotword(r);
  return Finished();
}

// One "(answer) p" group of a typed-answer command.
void ReadAnswerGroup(Reader& r, char* answer, std::int16_t& target) {
  ReadArgumentText(r, ')', answer, kAnswerSize);
  SkipIf(r, ' ');
  target = ReadShortNumber(r);
  SkipIf(r, ' ');
}

// <S (answer) p1 p2>, with up to three answers before the failure target.
CommandOutcome AnswerHotword(Reader& r) {
  HotwordEntry* entry = BeginHotword(r, 'S');
  if (entry == nullptr) return Finished();
  SkipPast(r, '(');
  ReadAnswerGroup(r, entry->answers[0], entry->firstTarget);
  if (SkipIf(r, '(')) {
    ReadAnswerGroup(r, entry->answers[1], entry->secondTarget);
    if (SkipIf(r, '(')) ReadAnswerGroup(r, entry->answers[2], entry->thirdTarget);
  }
  entry->failureTarget = ReadShortNumber(r);
  // The box takes no more characters than the longest answer has.
  std::size_t longest = 0;
  for (const char* answer : entry->answers) longest = std::max(longest, std::strlen(answer));
  entry->controlId = AddEntryBox(r, static_cast<std::int16_t>(longest));
  CountHotword(r);
  return Finished();
}

bool OnlySpaces(const char* text) {
  while (*text == ' ') ++text;
  return *text == '\0';
}

std::int16_t AnswerTarget(const HotwordEntry& entry, const char* typed) {
  if (OnlySpaces(typed)) return entry.failureTarget;
  const std::int16_t targets[3] = {entry.firstTarget, entry.secondTarget, entry.thirdTarget};
  for (int i = 0; i < 3; ++i)
    if (SameAnswer(typed, entry.answers[i])) return targets[i];
  return entry.failureTarget;
}

// Rolls are compared as signed numbers: a threshold of 0 or below (a missing
// group, or a sum that wrapped) never matches.
std::int16_t DiceTarget(Reader& r, const HotwordEntry& entry) {
  if (entry.kind == 'L') {
    std::int32_t roll = NextRandom(r) % 20 + 1;
    return roll <= entry.value ? entry.firstTarget : entry.failureTarget;
  }
  std::int32_t roll = NextRandom(r) % 100 + 1;
  if (roll <= entry.value) return entry.firstTarget;
  if (roll <= entry.secondThreshold) return entry.secondTarget;
  if (roll <= entry.thirdThreshold) return entry.thirdTarget;
  return entry.failureTarget;
}

void Go(Reader& r, std::int16_t writtenTarget, NavigationMode mode) {
  GoToParagraph(r, static_cast<std::int16_t>(writtenTarget + 1), mode);
}

}  // namespace

void InstallHotwordCommands(Reader& r) {
  AddCommandHandler(r, 'M', ButtonHotword);
  AddCommandHandler(r, 'g', ButtonHotword);
  AddCommandHandler(r, 'm', ButtonHotword);
  AddCommandHandler(r, 'L', DiceHotword);
  AddCommandHandler(r, 'd', DiceHotword);
  AddCommandHandler(r, 'S', AnswerHotword);
}

HotwordEntry* NextHotwordEntry(Reader& r) {
  std::int16_t count = r.scanner.hotwordCount;
  if (count < 0 || count >= kHotwordCapacity) return nullptr;
  return &r.hotwords.entries[count];
}

HotwordEntry* BeginHotword(Reader& r, char kind) {
  HotwordEntry* entry = NextHotwordEntry(r);
  if (entry == nullptr) return nullptr;
  *entry = HotwordEntry{};
  entry->kind = kind;
  return entry;
}

void ReadHotwordControl(Reader& r, HotwordControl control) {
  HotwordEntry* entry = NextHotwordEntry(r);
  if (entry == nullptr) return;
  if (control == HotwordControl::Label) {
    char label[kLabelSize];
    ReadArgumentText(r, '"', label, sizeof label);
    entry->controlId = AddButton(r, label);
  } else {
    SkipIf(r, '$');
    entry->controlId = AddPictureButton(r, ReadShortNumber(r));
  }
  SkipIf(r, ' ');
  entry->firstTarget = ReadShortNumber(r);
}

void ResolveHotword(Reader& r, std::int16_t controlId, const char* typedText) {
  if (typedText == nullptr) typedText = "";
  std::int16_t count = std::min<std::int16_t>(r.scanner.hotwordCount, kHotwordCapacity);
  std::int16_t found = 0;
  while (found < count && r.hotwords.entries[found].controlId != controlId) ++found;
  if (found >= count) return;
  // A copy: the move rebuilds the page, which refills the table.
  const HotwordEntry entry = r.hotwords.entries[found];
  switch (entry.kind) {
    case 'm': Go(r, entry.firstTarget, NavigationMode::MainStory); return;
    case 'g': Go(r, entry.firstTarget, NavigationMode::SideTrip); return;
    case 'L':
    case 'd': Go(r, DiceTarget(r, entry), NavigationMode::Follow); return;
    case 'S': Go(r, AnswerTarget(entry, typedText), NavigationMode::Follow); return;
    case 'u':
      RestoreRestartPoint(r, entry.number);
      Go(r, RestartParagraph(r, entry.number), NavigationMode::MainStory);
      return;
    case 'N': SetHeldFlag(r, entry.number, 1); break;
    case 'Q': SetHeldFlag(r, entry.number, 0); break;
    case 'R': SetVariableValue(r, entry.number, entry.value); break;
    default: break;
  }
  Go(r, entry.firstTarget, NavigationMode::Follow);
}

std::int32_t NextRandom(Reader& r) {
  RandomGenerator& g = r.random;
  if (!g.seeded) {
    g.state = r.platform.tickCount() / 60u;
    g.seeded = true;
  }
  g.state = g.state * 214013u + 2531011u;
  return static_cast<std::int32_t>((g.state >> 16) & 32767u);
}

// Equal apart from spaces and the case of the letters a to z.
bool SameAnswer(const char* a, const char* b) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (;;) {
    while (*a == ' ') ++a;
    while (*b == ' ') ++b;
    if (*a == '\0' || *b == '\0') return *a == '\0' && *b == '\0';
    if (upper(*a) != upper(*b)) return false;
    ++a;
    ++b;
  }
}

}  // namespace qv
