// A command's arguments read by the shape its letter has in the command
// table: every number, text and mark where the reader takes it, with the
// place it stands in the command text. The reader's handlers act on them;
// the book compiler and the lint check them.
#pragma once

#include <cstdint>

#include "script/argument_reader.h"
#include "script/command_table.h"

namespace qv {

struct Argument {
  ArgumentRole role = ArgumentRole::None;
  std::int8_t group = 0;    // the dice band or answer it belongs to, 0 to 2
  bool given = false;       // a number: digits stood there (else it reads 0); a mark: it was found
  bool closed = false;      // a text: its closing character was found; a threshold: ')' followed it
  std::int32_t start = 0;   // where its reading began: a label's '"', a picture's '$', a band's '(' come first
  std::int32_t offset = 0;  // where its digits or characters begin
  std::int32_t end = 0;     // just after its digits, or after a text's closing character
  std::int32_t length = 0;  // a text: its characters
  std::int32_t value = 0;   // a number as the reader keeps it: 32 bits, wrapping (as written:
                            // ArgumentReader::writtenNumber(offset, end))
  char mark = 0;            // a mark: the character looked for

  // The number as every command uses it: its low 16 bits, signed.
  std::int16_t shortValue() const { return static_cast<std::int16_t>(value); }
};

// The most a shape reads: the dice command's two marks, label, three bands
// of threshold and target, and failure target.
inline constexpr int kMostArguments = 2 + 1 + 2 * kDiceBands + 1;

struct CommandArguments {
  Argument items[kMostArguments];
  std::int8_t count = 0;
  bool hotword = false;   // a variable command wrote a hotword part: it changes when chosen
  std::int32_t end = 0;   // where the reading stopped

  // The first argument of that role (and group); nullptr when none was read.
  const Argument* find(ArgumentRole role, std::int8_t group = 0) const {
    for (std::int8_t i = 0; i < count; ++i)
      if (items[i].role == role && items[i].group == group) return &items[i];
    return nullptr;
  }
  // The number of that role as commands use it; 0 when none was read.
  std::int16_t number(ArgumentRole role, std::int8_t group = 0) const {
    const Argument* a = find(role, group);
    return a != nullptr ? a->shortValue() : 0;
  }
};

// Reads the arguments of a command with that spec from in's position (its
// first argument) on, replacing what out held. A Condition's expression is
// left to the evaluator: nothing is read for it.
void ReadShapedArguments(const CommandSpec& spec, ArgumentReader& in, CommandArguments& out);
// The same; most commands of a page have no arguments, and those return at
// once, inline.
inline void ReadArguments(const CommandSpec& spec, ArgumentReader& in, CommandArguments& out) {
  if (spec.shape == ArgumentShape::None || spec.shape == ArgumentShape::Condition) {
    out.count = 0;
    out.hotword = false;
    out.end = in.position();
    return;
  }
  ReadShapedArguments(spec, in, out);
}

// A variable that a condition names: '%' and digits. heldTest: an X stands
// before it, with only spaces between.
struct ConditionVariable {
  std::int32_t offset = 0;   // of its digits
  std::int64_t written = 0;  // its number as written
  bool heldTest = false;
};
// Whether a variable of the condition command's text begins at index i (its
// '%'); if so, *found says which.
bool ConditionVariableAt(const ArgumentReader& text, std::int32_t i, ConditionVariable* found);

}  // namespace qv
