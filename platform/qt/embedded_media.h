// The carried book's pictures and sounds, the bar images and the icon,
// embedded in the program as Qt resources.
#pragma once

namespace qv {

// Registers the embedded resources; call once after QApplication exists.
void InitEmbeddedMedia();

}  // namespace qv
