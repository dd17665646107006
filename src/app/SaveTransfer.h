#pragma once
#include <cstddef>
#include <string>

namespace busker {

class PrefsStore;

// Moving a player's record between devices: the whole store as one JSON
// document, and back. The form, with keys in store order and members in this
// order:
//   {"busker-save":1,"entries":[{"key":"rateUs","int":1},{"key":"sv4","string":"..."}]}
// A key or text that is not valid UTF-8 goes out as "keyHex" / "stringHex"
// (its bytes in hex), so every store survives the trip byte for byte.

// The export of every key and value. Stable: the same store gives the same text.
std::string ExportSave(const PrefsStore& store);

// What an import reads at most: far above any real store (a handful of keys
// and a record of a few hundred bytes), low enough that a hostile file is
// refused at once instead of taking minutes and gigabytes.
constexpr std::size_t kMaxImportBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxImportEntries = 10000;

// Replaces the store's content with exactly the document's entries. Anything
// that is not such an export is refused with a message in `error` and the store
// is left untouched. Also false (with a message) when the new content was taken
// but the device refused to store it.
bool ImportSave(PrefsStore& store, const std::string& text, std::string& error);

}  // namespace busker
