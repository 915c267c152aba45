#include "shell/reader.h"

#include "script/commands.h"
#include "script/conditions.h"
#include "script/hotwords.h"
#include "script/variable_commands.h"

namespace qv {

Reader::Reader(const Book& b, Platform& p)
    : book(b), platform(p), variables(b), state(b), pages(b) {
  InstallBasicCommands(*this);
  InstallConditionCommands(*this);
  InstallHotwordCommands(*this);
  InstallVariableCommands(*this);
}

}  // namespace qv
