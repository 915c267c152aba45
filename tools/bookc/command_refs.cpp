#include "tools/bookc/command_refs.h"

#include <string>

#include "script/command_arguments.h"

namespace qv::bookc {
namespace {

// What the compiler checks an argument against; false for what names nothing.
bool RefKindOf(ArgumentRole role, RefKind* kind) {
  switch (role) {
    case ArgumentRole::Sound: *kind = RefKind::Sound; return true;
    case ArgumentRole::Picture: *kind = RefKind::Picture; return true;
    case ArgumentRole::Target:
    case ArgumentRole::Failure: *kind = RefKind::Paragraph; return true;
    case ArgumentRole::Variable:
    case ArgumentRole::CopiedVariable: *kind = RefKind::Variable; return true;
    case ArgumentRole::RestartPoint: *kind = RefKind::RestartPoint; return true;
    case ArgumentRole::Label: *kind = RefKind::Label; return true;
    case ArgumentRole::Answer: *kind = RefKind::Answer; return true;
    default: return false;
  }
}

}  // namespace

std::vector<CommandRef> FindCommandRefs(std::string_view command) {
  std::vector<CommandRef> refs;
  const CommandSpec* spec = command.empty() ? nullptr : FindCommand(command[0]);
  if (spec == nullptr) return refs;
  const std::string terminated(command);  // the readers stop on its NUL
  const ArgumentReader text(terminated.c_str(), static_cast<std::int32_t>(terminated.size()));
  if (spec->shape == ArgumentShape::Condition) {
    ConditionVariable v;
    for (std::int32_t i = 1; i < text.size(); ++i)
      if (ConditionVariableAt(text, i, &v)) refs.push_back({RefKind::Variable, v.written, v.offset});
    return refs;
  }
  // Every argument the reader reads is checked, also one whose digits are
  // missing: the reader then takes 0.
  ArgumentReader in = text;
  CommandArguments arguments;
  ReadArguments(*spec, in, arguments);
  for (std::int8_t i = 0; i < arguments.count; ++i) {
    const Argument& a = arguments.items[i];
    RefKind kind;
    if (!RefKindOf(a.role, &kind)) continue;
    bool isText = kind == RefKind::Label || kind == RefKind::Answer;
    refs.push_back({kind, isText ? a.length : text.writtenNumber(a.offset, a.end), a.offset});
  }
  return refs;
}

}  // namespace qv::bookc
