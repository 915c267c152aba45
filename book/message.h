// The one error report of the book machinery and the interpreter.
#pragma once

namespace qv {

class Platform;

// A modal box with at most the first 99 characters of text, the platform's
// default caption and an OK button, owned by no window; returns when closed.
void ShowMessage(Platform& platform, const char* text);

}  // namespace qv
