// The command language: every command letter of paragraph text, the kind of
// command it is, how its arguments are written and what its numbers name.
// The reader installs a handler for exactly these letters, and reads their
// arguments, as the book compiler and the lint do, by the shapes given here
// (script/command_arguments.h): a new letter or a changed argument rule is
// made once, for all of them.
#pragma once

#include <cstdint>

#include "script/paragraph_move.h"

namespace qv {

enum class CommandFamily : std::uint8_t {
  Style,         // B D: the highlight
  Layout,        // G P T U W a: the end of the text, breaks, tabs, alignment, a space
  Picture,       // V v
  Sound,         // A C
  Title,         // H J
  PageTarget,    // n p: where the bar's Next and Prev lead
  Condition,     // E O o
  Hotword,       // L M S d g m
  Variable,      // N Q R l r
  RestartPoint,  // s u
};

// How the arguments are written after the letter: k and t stand for
// numbers, v and w for variable numbers, p for written paragraph numbers
// (one less than the paragraph), label for text between double quotes.
enum class ArgumentShape : std::uint8_t {
  None,         // <B>
  Number,       // <A k>: one space may stand between the letter and the number
  Button,       // <M "label" p> or <M picture p> (also $picture), one space after the letter allowed
  Dice,         // <L "label" (t) p ... p>: up to three "(t) p" bands, then the failure target
  Answers,      // <S (answer) p ... p>: up to three "(answer) p" groups, then the failure target
  Condition,    // <O expression>: the evaluator reads it (script/conditions.h)
  HeldFlag,     // <N %v>, or <N %v "label" p> to change it when the hotword is chosen
  SetValue,     // <R %v k>, <R %v %w> or <R %v z>, each optionally with "label" p
  AddValue,     // <r %v k>, optionally with "label" p
  ShowValue,    // <l %v>
  RecordPoint,  // <s *k>
  OfferPoint,   // <u *k "label">
};

// What an argument is. For the Number shape, the table says what its number names.
enum class ArgumentRole : std::uint8_t {
  None,
  Mark,            // the character a shape skips past to its arguments ('%', '*', '"', '('), found or not
  Sound,           // an index into the sound table
  Picture,         // an index into the picture table
  Alignment,       // 0 left, 1 centre, 2 right
  Label,           // a hotword's label, up to its closing '"'
  Target,          // a written paragraph number that a choice or the bar's Next or Prev leads to
  Threshold,       // a dice band's threshold
  Answer,          // a typed answer, up to its ')'
  Failure,         // the target when no band or answer matches
  Variable,        // %v
  CopiedVariable,  // the %w of <R %v %w>
  Value,           // the k of <R %v k> and <r %v k>
  Random,          // the z of <R %v z>
  RestartPoint,    // *k
  Unused,          // the number that <u> reads after its label and never uses
};

struct CommandSpec {
  char letter;
  CommandFamily family;
  ArgumentShape shape;
  ArgumentRole number = ArgumentRole::None;      // Number: what the number names
  NavigationMode move = NavigationMode::Follow;  // a hotword: how the paragraph it leads to is entered
  std::uint8_t dieSides = 0;                     // Dice: the roll is 1 to dieSides
  std::uint8_t rolledBands = 0;                  // Dice: the bands a roll is compared with, first to last
};

inline constexpr int kDiceBands = 3;    // the "(t) p" groups a dice command may write
inline constexpr int kAnswerGroups = 3;  // the "(answer) p" groups of <S>

inline constexpr CommandSpec kCommandTable[] = {
    {'A', CommandFamily::Sound, ArgumentShape::Number, ArgumentRole::Sound},
    {'B', CommandFamily::Style, ArgumentShape::None},
    {'C', CommandFamily::Sound, ArgumentShape::None},
    {'D', CommandFamily::Style, ArgumentShape::None},
    {'G', CommandFamily::Layout, ArgumentShape::None},
    {'H', CommandFamily::Title, ArgumentShape::None},
    {'J', CommandFamily::Title, ArgumentShape::None},
    {'P', CommandFamily::Layout, ArgumentShape::None},
    {'T', CommandFamily::Layout, ArgumentShape::None},
    {'U', CommandFamily::Layout, ArgumentShape::None},
    {'V', CommandFamily::Picture, ArgumentShape::Number, ArgumentRole::Picture},  // the line ends after it
    {'W', CommandFamily::Layout, ArgumentShape::Number, ArgumentRole::Alignment},
    {'a', CommandFamily::Layout, ArgumentShape::None},
    {'n', CommandFamily::PageTarget, ArgumentShape::Number, ArgumentRole::Target},
    {'p', CommandFamily::PageTarget, ArgumentShape::Number, ArgumentRole::Target},
    {'v', CommandFamily::Picture, ArgumentShape::Number, ArgumentRole::Picture},  // in the line
    {'E', CommandFamily::Condition, ArgumentShape::None},
    {'O', CommandFamily::Condition, ArgumentShape::Condition},
    {'o', CommandFamily::Condition, ArgumentShape::Condition},
    {'L', CommandFamily::Hotword, ArgumentShape::Dice, ArgumentRole::None, NavigationMode::Follow, 20, 1},
    {'M', CommandFamily::Hotword, ArgumentShape::Button, ArgumentRole::None, NavigationMode::Follow},
    {'S', CommandFamily::Hotword, ArgumentShape::Answers, ArgumentRole::None, NavigationMode::Follow},
    {'d', CommandFamily::Hotword, ArgumentShape::Dice, ArgumentRole::None, NavigationMode::Follow, 100, 3},
    {'g', CommandFamily::Hotword, ArgumentShape::Button, ArgumentRole::None, NavigationMode::SideTrip},
    {'m', CommandFamily::Hotword, ArgumentShape::Button, ArgumentRole::None, NavigationMode::MainStory},
    {'N', CommandFamily::Variable, ArgumentShape::HeldFlag},
    {'Q', CommandFamily::Variable, ArgumentShape::HeldFlag},
    {'R', CommandFamily::Variable, ArgumentShape::SetValue},
    {'l', CommandFamily::Variable, ArgumentShape::ShowValue},
    {'r', CommandFamily::Variable, ArgumentShape::AddValue},
    {'s', CommandFamily::RestartPoint, ArgumentShape::RecordPoint},
    {'u', CommandFamily::RestartPoint, ArgumentShape::OfferPoint, ArgumentRole::None, NavigationMode::MainStory},
};

// Letters that books write and that no handler reads, by design: F after
// every paragraph's title, I and K.
inline constexpr char kIgnoredLetters[] = "FIK";

namespace detail {
struct CommandIndex {
  std::int8_t row[256] = {};  // 1 + the row of the letter in the table; 0: no such command
  constexpr CommandIndex() {
    for (int i = 0; i < static_cast<int>(sizeof kCommandTable / sizeof kCommandTable[0]); ++i)
      row[static_cast<unsigned char>(kCommandTable[i].letter)] = static_cast<std::int8_t>(i + 1);
  }
};
inline constexpr CommandIndex kCommandIndex{};
}  // namespace detail

// The command of that letter; nullptr when the table has none.
constexpr const CommandSpec* FindCommand(char letter) {
  int row = detail::kCommandIndex.row[static_cast<unsigned char>(letter)];
  return row == 0 ? nullptr : &kCommandTable[row - 1];
}

}  // namespace qv
