#include "tools/runner/action_lines.h"

namespace qv::runner {

LineRead ReadActionLine(std::istream& in, std::string& line) {
  line.clear();
  std::istream::sentry ready(in, true);
  if (!ready) return LineRead::End;
  std::streambuf& source = *in.rdbuf();
  for (;;) {
    int c = source.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without its line end is a line all the same.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (c == '\n') return LineRead::Line;
    if (line.size() == kLongestActionLine) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace qv::runner
