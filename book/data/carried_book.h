// The one book the reader carries: tables generated at build time from the
// book source (QV_BOOK_SOURCE) by bookc.
#pragma once

#include "book/book.h"

namespace qv {

const Book& CarriedBook();

}  // namespace qv
