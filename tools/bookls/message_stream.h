// The language server protocol's framing: each message a header block
// (Content-Length, and an optional Content-Type) and a JSON body of that
// many bytes.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

namespace qv::bookls {

// A body larger than this is refused: a book source is a few megabytes at
// most, and a peer must not make the server hold what it likes.
inline constexpr std::size_t kLargestMessage = 64u << 20;
inline constexpr std::size_t kLongestHeaderLine = 1024;

enum class MessageRead : unsigned char {
  Message,  // body holds the next message's body
  End,      // the input ended between messages
  Broken,   // a header that does not read, or a body cut short: nothing more can be read safely
};

// problem says what was wrong when Broken.
MessageRead ReadMessage(std::istream& in, std::string& body, std::string& problem);
void WriteMessage(std::ostream& out, const std::string& body);

}  // namespace qv::bookls
