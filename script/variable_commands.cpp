// Commands that set, add, copy, randomise and show variables, and that
// record and offer restart points.
#include "script/variable_commands.h"

#include "shell/reader.h"

namespace qv {

void InstallVariableCommands(Reader& r) { (void)r; }

}  // namespace qv
