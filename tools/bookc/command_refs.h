// What a command of paragraph text names: paragraphs, variables, restart
// points, pictures and sounds, and the lengths of its labels and answers,
// read by the reader's own argument shapes (script/command_arguments.h).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::bookc {

enum class RefKind : std::uint8_t {
  Paragraph,     // a written paragraph number: one less than the paragraph it leads to
  Variable,      // %v
  RestartPoint,  // *k
  Picture,       // a picture index
  Sound,         // a sound index
  Label,         // a hotword label; value is its length
  Answer,        // a typed answer; value is its length
};

struct CommandRef {
  RefKind kind = RefKind::Paragraph;
  std::int64_t value = 0;
  std::int32_t offset = 0;  // in the command text, where it was read
};

// command: the text between '<' and '>' (the command letter first).
std::vector<CommandRef> FindCommandRefs(std::string_view command);

}  // namespace qv::bookc
