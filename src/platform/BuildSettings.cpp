/*
 * Checks build settings and stores them, from a JSON object or from one key given as text. A
 * static table ties each text key to its field, its check and the wording of its error, while the
 * offline switch is handled apart because it is a boolean. SetText finds the proper key name and
 * hands Apply a one-key object, so both routes pass the same checks. Apply fills a copy and
 * assigns it back only once every key has passed.
 */
#include "platform/BuildSettings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace busker {

namespace {

// The cast matters because the cctype functions are undefined for negative values, which a plain
// char can hold for bytes above 127.
bool AllOf(const std::string& s, const std::function<bool(unsigned char)>& ok) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return ok(static_cast<unsigned char>(c)); });
}

// Searching backwards from position 0 can match only at the start, so this is a prefix test. It is
// case-sensitive.
bool WebAddress(const std::string& s) { return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0; }

// The member pointer lets one piece of code check and assign whichever text setting a row names,
// so a new text key needs a field and a row but no new branch in Apply.
struct TextKey {
  const char* name;
  std::string BuildSettings::*field;
  const char* form;  // said when a value does not fit
  std::function<bool(const std::string&)> fits;
};

const std::vector<TextKey>& TextKeys() {
  // Built on the first call and kept for the life of the program, so the pointers FindText returns
  // into it stay valid.
  static const std::vector<TextKey> keys = [] {
    // Makes a check for length and characters together: exactly(16, lowerHex) refuses 15 digits,
    // and also 16 when one of them is "A".
    auto exactly = [](std::size_t n, std::function<bool(unsigned char)> ok) {
      return [n, ok](const std::string& s) { return s.size() == n && AllOf(s, ok); };
    };
    auto lowerHex = [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); };
    auto web = [](const std::string& s) { return WebAddress(s); };
    return std::vector<TextKey>{
        {"storeUrl", &BuildSettings::storeUrl, "an http or https address", web},
        {"adSdkKey", &BuildSettings::adSdkKey, "86 letters, digits, \"-\" or \"_\"",
         exactly(86, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; })},
        {"interstitialUnitId", &BuildSettings::interstitialUnitId, "16 lower-case hexadecimal digits",
         exactly(16, lowerHex)},
        {"rewardedUnitId", &BuildSettings::rewardedUnitId, "16 lower-case hexadecimal digits",
         exactly(16, lowerHex)},
        {"attributionKey", &BuildSettings::attributionKey, "32 upper-case letters or digits",
         exactly(32, [](unsigned char c) { return std::isdigit(c) || std::isupper(c); })},
        {"crossPromoServer", &BuildSettings::crossPromoServer,
         "an http or https scheme and host without \"/\" at the end",
         [](const std::string& s) { return WebAddress(s) && s.back() != '/'; }},
        {"geoUrl", &BuildSettings::geoUrl, "an http or https address", web},
        {"testVideoUrl", &BuildSettings::testVideoUrl, "an http or https address", web},
        {"adsMode", &BuildSettings::adsMode, "ready, none, fail-load or fail-show",
         [](const std::string& s) { return s == "ready" || s == "none" || s == "fail-load" || s == "fail-show"; }},
        {"graphics", &BuildSettings::graphics, "gl or gles",
         [](const std::string& s) { return s == "gl" || s == "gles"; }},
        {"antiAliasing", &BuildSettings::antiAliasing, "auto, on or off",
         [](const std::string& s) { return s == "auto" || s == "on" || s == "off"; }},
        {"productName", &BuildSettings::productName, "a name that is not empty",
         [](const std::string&) { return true; }},
    };
  }();
  return keys;
}

const char* kOffline = "offline";

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Matches the exact spelling, unlike KeyNamed, so JSON keys must be written just as the table has
// them.
const TextKey* FindText(const std::string& key) {
  for (const TextKey& k : TextKeys())
    if (key == k.name) return &k;
  return nullptr;
}

// Checks one text value against its key's form; an empty text unsets the key,
// except the product name, which every build has.
bool CheckText(const TextKey& k, const std::string& v, std::string& error) {
  // Empty text is decided here and never reaches a row's own check, which is why the product
  // name's check can accept everything.
  bool fits = v.empty() ? k.field != &BuildSettings::productName : k.fits(v);
  if (!fits) error = std::string("setting ") + k.name + " must be " + k.form;
  return fits;
}

}  // namespace

// Answers with the table's spelling, so "STOREURL" gives "storeUrl", which Apply can then find.
std::string BuildSettings::KeyNamed(const std::string& anyCase) {
  const std::string want = Lower(anyCase);
  for (const TextKey& k : TextKeys())
    if (Lower(k.name) == want) return k.name;
  return want == kOffline ? kOffline : "";
}

bool BuildSettings::Apply(const nlohmann::json& values, std::string& error) {
  if (!values.is_object()) {
    error = "settings must be one JSON object";
    return false;
  }
  // A bad key may come after good ones, so values gather in this copy and an early return simply
  // drops it.
  BuildSettings next = *this;
  for (const auto& [key, v] : values.items()) {
    if (key == kOffline) {
      if (!v.is_boolean()) {
        error = "setting offline must be true or false";
        return false;
      }
      next.offline = v.get<bool>();
      continue;
    }
    const TextKey* k = FindText(key);
    if (!k) {
      error = "unknown setting \"" + key + "\"";
      return false;
    }
    if (!v.is_string()) {
      error = std::string("setting ") + k->name + " must be text: " + k->form;
      return false;
    }
    if (!CheckText(*k, v.get<std::string>(), error)) return false;
    next.*(k->field) = v.get<std::string>();
  }
  *this = std::move(next);
  return true;
}

// Offline also takes "yes" and "no" in either case, but unlike most text keys it refuses an empty
// text.
bool BuildSettings::SetText(const std::string& key, const std::string& text, std::string& error) {
  const std::string name = KeyNamed(key);
  if (name.empty()) {
    error = "unknown setting \"" + key + "\"";
    return false;
  }
  if (name == kOffline) {
    const std::string t = Lower(text);
    // The double braces make a JSON object, because the library reads a list of pairs that begin
    // with a string as keys and values.
    if (t == "1" || t == "true" || t == "yes") return Apply({{kOffline, true}}, error);
    if (t == "0" || t == "false" || t == "no") return Apply({{kOffline, false}}, error);
    error = "setting offline must be true or false";
    return false;
  }
  // The text stays a string, so even "1" or "true" reaches the key's own check unchanged.
  return Apply({{name, text}}, error);
}

}  // namespace busker
