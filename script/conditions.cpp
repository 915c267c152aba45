// If, else-if and else: the O / o / E chain and its expression evaluator.
#include "script/conditions.h"

#include "script/scanner.h"
#include "shell/reader.h"

namespace qv {

void InstallConditionCommands(Reader& r) { (void)r; }

}  // namespace qv
