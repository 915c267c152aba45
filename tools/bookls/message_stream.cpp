/*
 * Frames messages over a byte stream: header lines, a blank line, then a body of the stated
 * length. ReadMessage pulls header lines through HeaderLine, keeps the last Content-Length it
 * meets, checks it, and then reads exactly that many bytes. A Message result leaves the stream
 * just past the body, so the next call begins at the next header.
 */
#include "tools/bookls/message_stream.h"

#include <cctype>

namespace qv::bookls {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// One header line without its CR LF; false at the end of the input or on
// a line too long to be a header.
bool HeaderLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  // c is an int so that the end of the input stays distinct from a byte of value 255.
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (line.size() >= kLongestHeaderLine) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  return false;
}

}  // namespace

MessageRead ReadMessage(std::istream& in, std::string& body, std::string& problem) {
  std::string line;
  bool tooLong = false, any = false, sized = false;
  std::size_t length = 0;
  while (true) {
    if (!HeaderLine(in, line, tooLong)) {
      if (tooLong) {
        problem = "a header line longer than " + std::to_string(kLongestHeaderLine) + " bytes";
        return MessageRead::Broken;
      }
      // The input may end only before any header line and before any byte of one; a partial line
      // already makes it Broken.
      if (!any && line.empty()) return MessageRead::End;
      problem = "the input ended inside a header";
      return MessageRead::Broken;
    }
    if (line.empty()) {
      if (!any) continue;  // blank lines between messages
      break;
    }
    any = true;
    std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      problem = "a header line without ':'";
      return MessageRead::Broken;
    }
    if (Lower(line.substr(0, colon)) != "content-length") continue;
    std::string value = line.substr(colon + 1);
    std::size_t first = value.find_first_not_of(" \t"), last = value.find_last_not_of(" \t");
    value = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    // At most 12 digits pass, so std::stoull can neither overflow nor throw.
    if (value.empty() || value.size() > 12 || value.find_first_not_of("0123456789") != std::string::npos) {
      problem = "Content-Length is not a number";
      return MessageRead::Broken;
    }
    length = std::stoull(value);
    sized = true;
  }
  if (!sized) {
    problem = "a message without Content-Length";
    return MessageRead::Broken;
  }
  // This comes before the resize, so a huge stated length is turned down without reserving memory
  // for it.
  if (length > kLargestMessage) {
    problem = "a message of " + std::to_string(length) + " bytes, more than the " +
              std::to_string(kLargestMessage) + " the server takes";
    return MessageRead::Broken;
  }
  body.resize(length);
  in.read(body.data(), static_cast<std::streamsize>(length));
  if (static_cast<std::size_t>(in.gcount()) != length) {
    problem = "the input ended inside a message";
    return MessageRead::Broken;
  }
  return MessageRead::Message;
}

void WriteMessage(std::ostream& out, const std::string& body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace qv::bookls
