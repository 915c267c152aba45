// The book language server: keeps the open book sources, publishes what
// bookc and booklint say about each on open, change and save, and answers
// go-to-definition, over JSON-RPC.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace qv::bookls {

class LanguageServer {
 public:
  explicit LanguageServer(std::ostream& out) : out_(out) {}

  // Handles one message body; false once the client said exit.
  bool handle(const std::string& body);
  // What the process ends with: 0 after shutdown then exit, else 1.
  int exitCode() const { return shutDown_ ? 0 : 1; }

 private:
  using Json = nlohmann::json;

  void request(const Json& id, const std::string& method, const Json& params);
  void notification(const std::string& method, const Json& params);
  void respond(const Json& id, Json result);
  void fail(const Json& id, int code, const std::string& message);
  void send(const Json& message);

  Json initializeResult() const;
  Json definition(const Json& params) const;
  void publish(const std::string& uri);

  std::ostream& out_;
  std::map<std::string, std::string> documents_;  // by URI: the text as the editor has it
  bool initialized_ = false;
  bool shutDown_ = false;
};

}  // namespace qv::bookls
