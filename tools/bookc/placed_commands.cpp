/*
 * Collects commands in one pass, keeping each character's index so that a place in a command leads
 * back to the paragraph text.
 */
#include "tools/bookc/placed_commands.h"

namespace qv::bookc {

std::size_t PlacedCommand::at(std::int32_t offset) const {
  if (offset >= 0 && static_cast<std::size_t>(offset) < index.size()) return index[static_cast<std::size_t>(offset)];
  return close;
}

std::vector<PlacedCommand> SplitCommands(const std::string& text) {
  std::vector<PlacedCommand> commands;
  PlacedCommand current;
  bool inCommand = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '<') {
      current = PlacedCommand();
      current.open = i;
      inCommand = true;
    } else if (!inCommand) {
      continue;
    } else if (c == '>') {
      current.close = i;
      commands.push_back(std::move(current));
      current = PlacedCommand();
      inCommand = false;
    } else if (c == '}') {
      inCommand = false;
    } else if (c != '{') {
      // "<M{1>" gives text "M1" with index 1 and 3, so at(2) is 4, the '>'. A command still open
      // when the text ends is dropped.
      current.text.push_back(c);
      current.index.push_back(i);
    }
  }
  return commands;
}

}  // namespace qv::bookc
