// The reader's handler of each command letter. The command table says which
// letters there are and the family of each; each family's file gives the
// handlers of its letters (nullptr for a letter it does not have).
#pragma once

#include "script/scanner.h"

namespace qv {

CommandHandler BasicCommandHandler(char letter);      // styles, layout, pictures, sounds, titles, Next and Prev
CommandHandler ConditionCommandHandler(char letter);  // E O o
CommandHandler HotwordCommandHandler(char letter);    // L M S d g m
CommandHandler VariableCommandHandler(char letter);   // N Q R l r s u

// The handler that the table's family of the letter gives it.
CommandHandler HandlerFor(const CommandSpec& spec);

// A handler for every letter of the command table, and for no other.
void InstallCommandHandlers(PageBuild& b);

}  // namespace qv
