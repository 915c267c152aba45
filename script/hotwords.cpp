// Hotwords: the choices a page offers, and what choosing one does.
#include "script/hotwords.h"

#include "shell/reader.h"

namespace qv {

void InstallHotwordCommands(Reader& r) { (void)r; }

}  // namespace qv
