// How each command of the table is written, for authors: the written forms
// its argument shape reads, and the name of its family. The language
// reference (docs/commands.md) gives exactly these, which its test checks.
#pragma once

#include <string>
#include <vector>

#include "script/command_table.h"

namespace qv::lint {

// The forms, e.g. `<M "label" target>` and `<M picture target>` for M.
// k stands for a number, %v and %w for variables, *k for a restart point,
// target for a paragraph (P20, a name, or the number one less), and
// [ ... ] for a part that may be left out.
std::vector<std::string> CommandSyntax(const CommandSpec& spec);

// "Style", "Layout", "Pictures", "Sounds", "Titles", "Next and Prev",
// "Conditions", "Choices", "Variables", "Restart points".
const char* FamilyName(CommandFamily family);

}  // namespace qv::lint
