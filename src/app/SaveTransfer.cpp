/*
 * Writes a store's entries as a JSON document and reads such a document back. The document holds a
 * marker with the format version and a list of entries, each with one key and one value; text that
 * is not valid UTF-8 travels as hex so that its bytes survive. ImportSave checks the size, syntax,
 * marker, members and entries before its single call to ReplaceAll, so a document refused by these
 * checks never reaches the store.
 */
#include "app/SaveTransfer.h"

#include <limits>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/JsonText.h"
#include "platform/PrefsStore.h"

namespace busker {

namespace {

using Json = nlohmann::ordered_json;

// Import accepts this number alone, so raising it shuts out earlier exports unless ImportSave
// learns to read them too.
constexpr int kVersion = 1;
const char* const kMarker = "busker-save";

// Leaves the judgement to the JSON library, whose dump throws a type_error on text that is not
// UTF-8.
bool ValidUtf8(const std::string& s) {
  try {
    (void)Json(s).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned type matters: where char is signed, a byte such as 0xe9 would be negative and
  // index before the table.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Takes digits of either case: "4a" becomes 4 * 16 + 10 = 74, the letter J. An empty text succeeds
// with no bytes; an odd length or a foreign character fails, and `bytes` may then hold the part
// already read.
bool FromHex(const std::string& hex, std::string& bytes) {
  auto nibble = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Reads a text member given either plainly or, as `name`Hex, in hex.
bool TextMember(const Json& entry, const std::string& name, std::string& out, std::string& error) {
  auto plain = entry.find(name);
  if (plain != entry.end()) {
    if (!plain->is_string()) {
      error = "has a \"" + name + "\" that is not a text";
      return false;
    }
    out = plain->get<std::string>();
    return true;
  }
  // ReadEntry has counted the members before calling, so when the plain form is absent the hex
  // form is there.
  auto hex = entry.find(name + "Hex");
  if (hex == entry.end() || !hex->is_string() || !FromHex(hex->get<std::string>(), out)) {
    error = "has a \"" + name + "Hex\" that is not a hex text";
    return false;
  }
  return true;
}

bool ReadEntry(const Json& j, PrefsStore::Entry& e, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return false;
  }
  const std::set<std::string> known = {"key", "keyHex", "int", "string", "stringHex"};
  for (auto& [name, value] : j.items()) {
    if (!known.count(name)) {
      error = "has an unknown member \"" + name + "\"";
      return false;
    }
  }
  // Both spellings are counted together, so a plain key beside a hex one is an error instead of
  // one silently winning.
  int keys = int(j.contains("key")) + int(j.contains("keyHex"));
  if (keys != 1) {
    error = keys == 0 ? "has no key" : "has two keys";
    return false;
  }
  if (!TextMember(j, "key", e.key, error)) return false;
  int kinds = int(j.contains("int")) + int(j.contains("string")) + int(j.contains("stringHex"));
  if (kinds != 1) {
    error = kinds == 0 ? "has no value (\"int\" or \"string\")" : "has more than one value";
    return false;
  }
  e.isInt = j.contains("int");
  if (e.isInt) {
    const Json& v = j["int"];
    // The library keeps non-negative whole numbers as unsigned, so the upper bound needs its own
    // test: 9223372036854775807 fits, while 9223372036854775808 would turn negative in the
    // conversion. A number such as 1.0 is not an integer to the library and is refused.
    bool fits = v.is_number_integer() &&
                (!v.is_number_unsigned() ||
                 v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max()));
    if (!fits) {
      error = "has an \"int\" that is not a whole number of at most 64 bits";
      return false;
    }
    e.intValue = v.get<std::int64_t>();
    return true;
  }
  return TextMember(j, "string", e.stringValue, error);
}

}  // namespace

std::string ExportSave(const PrefsStore& store) {
  Json doc;
  doc[kMarker] = kVersion;
  // The reference points into the document, whose ordered members sit in a vector; adding another
  // member to it while the loop runs could leave the reference dangling.
  Json& entries = doc["entries"] = Json::array();
  for (const auto& e : store.All()) {
    Json j;
    if (ValidUtf8(e.key)) j["key"] = e.key;
    else j["keyHex"] = ToHex(e.key);
    if (e.isInt) j["int"] = e.intValue;
    else if (ValidUtf8(e.stringValue)) j["string"] = e.stringValue;
    else j["stringHex"] = ToHex(e.stringValue);
    entries.push_back(std::move(j));
  }
  return doc.dump(1) + "\n";
}

bool ImportSave(PrefsStore& store, const std::string& text, std::string& error) {
  // The parser keeps the last of two same-named members without a word; such a
  // document is ambiguous, so the names are watched as they are read.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  // Keeps one set of names for each object still open, the innermost last. So {"a": {"a": 1}}
  // passes, while {"a": 1, "a": 2} records "a". Returning true keeps each parsed value, and the
  // first repeat found is the one reported.
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) open.emplace_back();
    else if (event == Json::parse_event_t::object_end) open.pop_back();
    else if (event == Json::parse_event_t::key && !open.empty() &&
             !open.back().insert(parsed.get<std::string>()).second && repeated.empty())
      repeated = parsed.get<std::string>();
    return true;
  };
  // Tested before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxImportBytes) {
    error = "This is not a save export: it is " + std::to_string(text.size()) +
            " bytes long; a saved game is never more than " + std::to_string(kMaxImportBytes) + ".";
    return false;
  }
  Json doc;
  std::string why;
  if (!JsonText::Parse(text, doc, why, watch)) {
    error = "This is not a save export: it is not valid JSON (" + why + ").";
    return false;
  }
  if (!repeated.empty()) {
    error = "This is not a save export: the member \"" + repeated + "\" appears twice in one object.";
    return false;
  }
  if (!doc.is_object() || !doc.contains(kMarker)) {
    error = "This is not a save export: the \"busker-save\" marker is missing.";
    return false;
  }
  const Json& marker = doc[kMarker];
  if (!marker.is_number_integer() || marker.get<std::int64_t>() != kVersion) {
    // The marker is printed with dump because it may be any JSON value here, such as a text or a
    // fraction.
    error = "This save export has the version " + marker.dump() + "; this game reads version " +
            std::to_string(kVersion) + ".";
    return false;
  }
  for (auto& [name, value] : doc.items()) {
    if (name != kMarker && name != "entries") {
      error = "This is not a save export: it has an unknown member \"" + name + "\".";
      return false;
    }
  }
  if (!doc.contains("entries") || !doc["entries"].is_array()) {
    error = "This is not a save export: it has no list of \"entries\".";
    return false;
  }

  std::vector<PrefsStore::Entry> entries;
  std::set<std::string> seen;
  const Json& list = doc["entries"];
  if (list.size() > kMaxImportEntries) {
    error = "This is not a save export: it has " + std::to_string(list.size()) +
            " entries; a saved game has at most " + std::to_string(kMaxImportEntries) + ".";
    return false;
  }
  // Entries are gathered in memory first, so a bad one late in the list cannot leave the store
  // half replaced.
  for (std::size_t i = 0; i < list.size(); ++i) {
    PrefsStore::Entry e;
    std::string why;
    if (!ReadEntry(list[i], e, why)) {
      // Counted from 1 for the reader. The reason completes the sentence, as in "Entry 3 of the
      // save export has no key."
      error = "Entry " + std::to_string(i + 1) + " of the save export " + why + ".";
      return false;
    }
    // Compared after decoding, so the key "J" and the keyHex "4a" count as the same key.
    if (!seen.insert(e.key).second) {
      error = "Entry " + std::to_string(i + 1) + " of the save export repeats the key \"" +
              (ValidUtf8(e.key) ? e.key : ToHex(e.key)) + "\".";
      return false;
    }
    entries.push_back(std::move(e));
  }
  // An empty list gets this far too and is handed over like any other.
  if (!store.ReplaceAll(entries)) {
    error = "The save export was read, but the device refused to store it.";
    return false;
  }
  return true;
}

}  // namespace busker
