// The one rule by which a typed answer matches a written one, for the reader
// and for the tools that ask which answers can be told apart.
#pragma once

namespace qv {

// Equal apart from spaces and the case of the letters a to z.
bool SameAnswer(const char* a, const char* b);
// Nothing but spaces: such a typing never matches, and such an answer is never taken.
bool BlankAnswer(const char* text);

}  // namespace qv
