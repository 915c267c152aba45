// Commands that set, add, copy, randomise and show variables, and that
// record and offer restart points: R r N Q l s u.
#pragma once

namespace qv {

struct Reader;

void InstallVariableCommands(Reader& r);

}  // namespace qv
