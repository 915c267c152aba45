/*
 * Joins the command table to the family files: a row's family picks the lookup and its letter the
 * handler, and installing walks the whole table.
 */
#include "script/command_handlers.h"

namespace qv {

CommandHandler HandlerFor(const CommandSpec& spec) {
  switch (spec.family) {
    case CommandFamily::Style:
    case CommandFamily::Layout:
    case CommandFamily::Picture:
    case CommandFamily::Sound:
    case CommandFamily::Title:
    case CommandFamily::PageTarget: return BasicCommandHandler(spec.letter);
    case CommandFamily::Condition: return ConditionCommandHandler(spec.letter);
    case CommandFamily::Hotword: return HotwordCommandHandler(spec.letter);
    case CommandFamily::Variable:
    case CommandFamily::RestartPoint: return VariableCommandHandler(spec.letter);
  }
  // Reached only by a family value outside the enumerators, since the switch covers each one.
  return nullptr;
}

void InstallCommandHandlers(PageBuild& b) {
  for (const CommandSpec& spec : kCommandTable) AddCommandHandler(b, spec.letter, HandlerFor(spec));
}

}  // namespace qv
