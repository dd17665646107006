/*
 * Encodes single values for a URL and takes query strings apart again. ParseQuery first resolves
 * HTML references over the whole text, then splits it into pairs and URL-decodes each key and
 * value on its own; QueryValue searches that result. Malformed escapes and unknown references are
 * passed through as text rather than reported.
 */
#include "platform/UrlCodec.h"

#include <cstdint>

namespace busker {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes a code point as one to four UTF-8 bytes: a lead byte that tells the length, then six bits
// in each following byte. 0xA0 becomes C2 A0. The caller must have ruled out surrogates and values
// above 0x10FFFF.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The code point of a reference body ("amp", "#39", "#x27"), or -1.
long ReferenceValue(const std::string& name) {
  if (name == "amp") return '&';
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  if (name == "nbsp") return 0xA0;
  if (name.size() < 2 || name[0] != '#') return -1;
  bool hex = name[1] == 'x' || name[1] == 'X';
  std::string digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 8) return -1;
  long v = 0;
  for (char c : digits) {
    int d = HexDigit(c);
    // HexDigit also accepts a to f, so a decimal reference such as "#3a" has to be refused here.
    if (d < 0 || (!hex && d > 9)) return -1;
    v = v * (hex ? 16 : 10) + d;
  }
  // Zero, surrogates and values past the Unicode range count as unknown, which leaves the
  // reference in the text as written.
  if (v == 0 || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return -1;
  return v;
}

}  // namespace

std::string UrlCodec::Encode(const std::string& value) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(value.size() * 3);
  // Unsigned, so bytes from 0x80 up give table indexes 0 to 15 below: 0xE9 becomes "%e9".
  for (unsigned char c : value) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '!' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '-' ||
                 c == '.' || c == '_';
    if (plain) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string UrlCodec::Decode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      // Both digits must lie inside the text, so "%4" at the very end is kept literally.
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string UrlCodec::DecodeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      std::size_t end = text.find(';', i + 1);
      // The body may have at most nine characters, enough for "#x10FFFF"; a semicolon further on
      // is taken as ordinary text.
      if (end != std::string::npos && end - i <= 10) {
        long cp = ReferenceValue(text.substr(i + 1, end - i - 1));
        if (cp >= 0) {
          AppendUtf8(out, static_cast<std::uint32_t>(cp));
          // Resumes after the semicolon, so the output is not decoded twice: "&amp;lt;" gives
          // "&lt;".
          i = end;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

UrlCodec::Pairs UrlCodec::ParseQuery(const std::string& text) {
  std::string q = DecodeHtml(text);
  if (!q.empty() && q[0] == '?') q.erase(0, 1);
  Pairs pairs;
  if (q.empty()) return pairs;
  std::size_t start = 0;
  while (true) {
    std::size_t amp = q.find('&', start);
    std::string part = q.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    if (!part.empty()) {
      // Splitting comes before URL-decoding so escaped separators stay in the value: "a=x%26y%3D1"
      // is one pair with the value "x&y=1".
      std::size_t eq = part.find('=');
      if (eq == std::string::npos)
        pairs.emplace_back(Decode(part), std::string());
      else
        pairs.emplace_back(Decode(part.substr(0, eq)), Decode(part.substr(eq + 1)));
    }
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return pairs;
}

std::string UrlCodec::QueryValue(const std::string& text, const std::string& key) {
  for (auto& [k, v] : ParseQuery(text))
    if (k == key) return v;
  return {};
}

}  // namespace busker
