/*
 * Answers an editor's JSON-RPC messages about open book sources. handle() takes one message body,
 * checks its envelope and passes it to request(), which replies with a result or an error, or to
 * notification(), which does not reply to the message itself but may publish diagnostics. Both
 * share the lifecycle flags initialized_ and shutDown_, and the texts in documents_, kept by URI
 * from didOpen to didClose. Diagnosis and definition lookup both work on that stored text, not on
 * the source file on disk. All output leaves through send().
 */
#include "tools/bookls/language_server.h"

#include "tools/bookc/source.h"
#include "tools/bookls/definitions.h"
#include "tools/bookls/diagnose.h"
#include "tools/bookls/document_lines.h"
#include "tools/bookls/file_uri.h"
#include "tools/bookls/message_stream.h"

namespace qv::bookls {
namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// The protocol's own numbers for synchronising by whole text and for the two severities used here.
constexpr int kFullSync = 1;
constexpr int kSeverityError = 1;
constexpr int kSeverityWarning = 2;

// A braced list whose elements are all pairs starting with a string becomes a JSON object; the
// replies below are built the same way.
nlohmann::json PositionJson(Position p) { return {{"line", p.line}, {"character", p.character}}; }

// Both places must come from the text that lines was built on, or the columns convert against the
// wrong bytes.
nlohmann::json RangeJson(const DocumentLines& lines, bookc::Location from, bookc::Location to) {
  return {{"start", PositionJson(lines.toPosition(from))}, {"end", PositionJson(lines.toPosition(to))}};
}

// A string member, or nothing when it is missing or not a string.
const std::string* Text(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // The pointer leads into object itself, so it holds only while that JSON value lives unchanged.
  return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

const std::string* DocumentUri(const nlohmann::json& params) {
  // The contains() test has to come first: operator[] on a const JSON object requires the key to
  // exist.
  return params.is_object() && params.contains("textDocument") ? Text(params["textDocument"], "uri") : nullptr;
}

}  // namespace

// Returns false only for exit, upon which the caller stops reading and takes its status from
// exitCode(). Bad messages are answered or dropped, and the loop goes on.
bool LanguageServer::handle(const std::string& body) {
  // The false turns exceptions off: malformed input comes back as a discarded value instead of
  // throwing.
  Json message = Json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    // The reply's id is null, as JSON-RPC wants when the request's own id could not be read.
    fail(nullptr, kParseError, "the message is not JSON");
    return true;
  }
  if (!message.is_object()) {
    fail(nullptr, kInvalidRequest, "a message is a JSON object");
    return true;
  }
  const std::string* method = Text(message, "method");
  bool isRequest = message.contains("id");
  Json id = isRequest ? message["id"] : Json();
  // An id that is present but null, or a fraction, is refused here too; only a missing id makes a
  // notification.
  if (isRequest && !id.is_number_integer() && !id.is_string()) {
    fail(nullptr, kInvalidRequest, "a request's id is a number or a string");
    return true;
  }
  Json params = message.contains("params") ? message["params"] : Json::object();
  if (method == nullptr) {
    // A response to a request of ours: the server makes none.
    if (isRequest && !message.contains("result") && !message.contains("error"))
      fail(id, kInvalidRequest, "a request names its method");
    return true;
  }
  // This stands before the lifecycle tests, so exit works at any time, even before initialize or
  // when it carries an id.
  if (*method == "exit") return false;
  if (isRequest) {
    request(id, *method, params);
  } else {
    notification(*method, params);
  }
  return true;
}

// The order of the branches enforces the lifecycle: before initialize any other request, shutdown
// included, gets kServerNotInitialized, and after shutdown a second shutdown is refused as well.
void LanguageServer::request(const Json& id, const std::string& method, const Json& params) {
  if (method == "initialize") {
    initialized_ = true;
    respond(id, initializeResult());
  } else if (!initialized_) {
    fail(id, kServerNotInitialized, "initialize comes first");
  } else if (shutDown_) {
    fail(id, kInvalidRequest, "the server is shut down: only exit is left");
  } else if (method == "shutdown") {
    shutDown_ = true;
    // The protocol defines the result of shutdown as null, but a reply must still be sent.
    respond(id, nullptr);
  } else if (method == "textDocument/definition") {
    // A URI that was found also proves that params is an object. definition() relies on both tests
    // and dereferences the URI without checking again.
    if (DocumentUri(params) == nullptr || !params.contains("position")) {
      fail(id, kInvalidParams, "textDocument/definition takes a textDocument and a position");
    } else {
      respond(id, definition(params));
    }
  } else {
    fail(id, kMethodNotFound, "bookls does not answer " + method);
  }
}

// A notification has no id to answer to, so one that comes at the wrong time, lacks a URI or is
// malformed is dropped silently.
void LanguageServer::notification(const std::string& method, const Json& params) {
  if (!initialized_ || shutDown_) return;
  const std::string* uri = DocumentUri(params);
  if (uri == nullptr) return;
  if (method == "textDocument/didOpen") {
    const std::string* text = Text(params["textDocument"], "text");
    if (text == nullptr) return;
    // Opening a URI that is already held simply replaces its text.
    documents_[*uri] = *text;
    publish(*uri);
  } else if (method == "textDocument/didChange") {
    // Full sync: each change carries the whole text, and the last one stands.
    auto found = documents_.find(*uri);
    // One arm is a temporary, so the conditional yields a copy, which the reference keeps alive to
    // the end of the branch; text below points into it.
    const Json& changes = params.contains("contentChanges") ? params["contentChanges"] : Json();
    // A change to a document that was never opened, or was closed, is ignored rather than creating
    // an entry.
    if (found == documents_.end() || !changes.is_array() || changes.empty()) return;
    const std::string* text = Text(changes.back(), "text");
    if (text == nullptr) return;
    found->second = *text;
    publish(*uri);
  } else if (method == "textDocument/didSave") {
    // The pictures and sounds it names may have changed on disk.
    if (documents_.count(*uri) != 0) publish(*uri);
  } else if (method == "textDocument/didClose") {
    documents_.erase(*uri);
    // Published diagnostics stay in the editor until replaced, so an empty list is sent to clear
    // them.
    send({{"jsonrpc", "2.0"},
          {"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", *uri}, {"diagnostics", Json::array()}}}});
  }
}

// Saves are announced without text because didChange has already delivered it. No position
// encoding is named, which leaves the protocol's default of UTF-16, the unit DocumentLines counts
// in.
LanguageServer::Json LanguageServer::initializeResult() const {
  return {{"capabilities",
           {{"textDocumentSync", {{"openClose", true}, {"change", kFullSync}, {"save", {{"includeText", false}}}}},
            {"definitionProvider", true}}},
          {"serverInfo", {{"name", "bookls"}}}};
}

LanguageServer::Json LanguageServer::definition(const Json& params) const {
  const std::string& uri = *DocumentUri(params);
  auto found = documents_.find(uri);
  const Json& position = params["position"];
  // An unknown document or an ill-formed position gets a null result, not an error.
  if (found == documents_.end() || !position.is_object() || !position.contains("line") ||
      !position.contains("character") || !position["line"].is_number_integer() ||
      !position["character"].is_number_integer())
    return nullptr;
  DocumentLines lines(found->second);
  // lines views the stored text directly, which is sound here because nothing in this method
  // changes documents_.
  bookc::Location at = lines.toLocation({position["line"].get<int>(), position["character"].get<int>()});
  bookc::BookSource book;
  std::vector<bookc::Diagnostic> ignored;  // the diagnostics were published
  // The source is parsed anew for each request, and the lookup goes ahead whatever errors the
  // parser reports, so it can still serve a book in the middle of an edit.
  bookc::ParseBookSource(found->second, uri, book, ignored);
  std::optional<bookc::Location> target = FindDefinition(book, at);
  if (!target) return nullptr;
  // The target is in the same document, hence the same URI. Start and end are equal, so the range
  // is an empty one marking where the directive begins.
  return {{"uri", uri}, {"range", RangeJson(lines, *target, *target)}};
}

// The URI must already be in documents_, as each caller ensures; operator[] would otherwise add an
// empty document.
void LanguageServer::publish(const std::string& uri) {
  const std::string& text = documents_[uri];
  std::optional<std::string> path = PathOfFileUri(uri);
  std::string fileName = path ? *path : uri;
  DocumentLines lines(text);
  Json diagnostics = Json::array();
  // Without a path there is no folder to find pictures and sounds in, so reading them is switched
  // off and the URI serves as the file name.
  for (const Finding& f : DiagnoseBook(text, fileName, path.has_value())) {
    const bookc::Diagnostic& d = f.diagnostic;
    // A finding about another file (none that bookls asks for) stands at the top.
    bookc::Location at = d.file == fileName ? bookc::Location{d.line, d.column} : bookc::Location{1, 1};
    diagnostics.push_back({{"range", RangeJson(lines, at, lines.wordEnd(at))},
                           {"severity", d.severity == bookc::Severity::Error ? kSeverityError : kSeverityWarning},
                           {"source", f.tool},
                           {"message", d.message}});
  }
  // The list replaces the one published before for this URI, so it is sent even when empty: that
  // is how solved problems vanish from the editor.
  send({{"jsonrpc", "2.0"},
        {"method", "textDocument/publishDiagnostics"},
        {"params", {{"uri", uri}, {"diagnostics", diagnostics}}}});
}

void LanguageServer::respond(const Json& id, Json result) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

// A JSON-RPC reply carries either result or error, never both, so each request must end in exactly
// one call of respond() or fail().
void LanguageServer::fail(const Json& id, int code, const std::string& message) {
  send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

// The -1 asks for compact JSON without line breaks, and the false leaves non-ASCII characters
// unescaped. With the library's default error handler, dump() would throw on a stray byte.
void LanguageServer::send(const Json& message) {
  // A source is any bytes, and a message may quote it: what is not UTF-8 is replaced.
  WriteMessage(out_, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace qv::bookls
