#include "platform/qt/embedded_media.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's initialiser where it stands: it
// must stand outside any namespace.
static void InitBookMediaResource() { Q_INIT_RESOURCE(book_media); }

namespace qv {

void InitEmbeddedMedia() { InitBookMediaResource(); }

}  // namespace qv
