#include "shell/reader.h"

#include "script/command_handlers.h"

namespace qv {

Reader::Reader(const Book& b, Platform& p)
    : book(b), platform(p), variables(b), state(b), pages(b) {
  InstallCommandHandlers(*this);
}

}  // namespace qv
