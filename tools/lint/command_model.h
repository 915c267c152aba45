// One command of paragraph text read by the reader's own argument shapes
// (script/command_arguments.h): what it leads to, what it names, and what
// in it does not read as its letter expects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::lint {

enum class TargetRole : std::uint8_t {
  Move,     // M g m and the deferred N Q R r: the one target
  Band,     // L d: the target of dice band `group` (0 to 2)
  Answer,   // S: the target of answer `group` (0 to 2)
  Failure,  // L d S: no band or answer matched
  Next,     // n
  Prev,     // p
};

struct CommandTarget {
  TargetRole role = TargetRole::Move;
  int group = 0;
  std::int64_t written = 0;  // as written: one less than the paragraph it leads to
  std::int32_t offset = 0;   // in the command text
  bool given = false;        // digits stood there (else the reader reads 0)
};

enum class VariableUse : std::uint8_t {
  SetValue,   // R r
  SetHeld,    // N Q
  TestValue,  // a comparison of O o
  TestHeld,   // X of O o
  Show,       // l
  Copy,       // the %w of <R %v %w>
};

struct VariableRef {
  std::int64_t variable = 0;
  VariableUse use = VariableUse::SetValue;
  std::int32_t offset = 0;
  bool deferred = false;  // a change made when a hotword is chosen
};

struct NumberRef {
  std::int64_t value = 0;
  std::int32_t offset = 0;
};

// The change a deferred N Q R r makes when its hotword is chosen.
struct VariableChange {
  enum class Kind : std::uint8_t { None, Held, NotHeld, Set, Copy, Random, Add };
  Kind kind = Kind::None;
  std::int64_t variable = 0;
  std::int64_t value = 0;  // Set, Add: as written; Copy: the variable copied
};

struct CommandProblem {
  std::int32_t offset = 0;
  std::string message;
  bool error = true;  // false: a warning
};

struct ParsedCommand {
  char letter = 0;           // 0 for the empty command
  bool known = false;        // a letter with a handler, or one the reader ignores by design (F I K)
  bool hotword = false;      // makes a button or an entry box
  std::string label;         // a hotword's label
  bool pictureButton = false;
  std::vector<CommandTarget> targets;
  std::vector<std::int64_t> thresholds;  // L d: as written, one per group read
  std::vector<std::string> answers;      // S
  std::vector<VariableRef> variables;
  std::vector<NumberRef> restartPoints;  // s u
  std::vector<NumberRef> pictures;       // V v, picture hotwords
  std::vector<NumberRef> sounds;         // A
  std::vector<NumberRef> values;         // the k of <R %v k>
  VariableChange change;                 // a hotword's deferred variable change
  std::vector<CommandProblem> problems;
};

// command: the text between '<' and '>'.
ParsedCommand ParseCommand(std::string_view command);


}  // namespace qv::lint
