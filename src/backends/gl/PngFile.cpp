#include "backends/gl/PngFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace busker {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr auto kCrcTable = MakeCrcTable();
constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t c = 0xffffffffu) {
  for (std::size_t i = 0; i < n; ++i) c = kCrcTable[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c;
}

void Put32(std::vector<std::uint8_t>& o, std::uint32_t v) {
  o.push_back(v >> 24);
  o.push_back((v >> 16) & 0xff);
  o.push_back((v >> 8) & 0xff);
  o.push_back(v & 0xff);
}
std::uint32_t Get32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Chunk(std::vector<std::uint8_t>& o, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(o, static_cast<std::uint32_t>(data.size()));
  std::size_t start = o.size();
  o.insert(o.end(), type, type + 4);
  o.insert(o.end(), data.begin(), data.end());
  Put32(o, Crc(&o[start], o.size() - start) ^ 0xffffffffu);
}

}  // namespace

std::vector<std::uint8_t> PngFile::Encode(const Image& img) {
  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, img.width);
  Put32(ihdr, img.height);
  ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(img.channels == 4 ? 6 : 2), 0, 0, 0});
  Chunk(out, "IHDR", ihdr);

  // The raw stream: each row behind its filter byte (0, none).
  std::size_t row = static_cast<std::size_t>(img.width) * img.channels;
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * img.height);
  for (int y = 0; y < img.height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), img.pixels.begin() + y * row, img.pixels.begin() + (y + 1) * row);
  }
  // zlib header, stored blocks of at most 65535 bytes, Adler-32.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
  std::size_t pos = 0;
  do {
    std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(n & 0xff);
    z.push_back(n >> 8);
    z.push_back(~n & 0xff);
    z.push_back((~n >> 8) & 0xff);
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool PngFile::Decode(const std::vector<std::uint8_t>& in, Image& img) {
  if (in.size() < 8 || std::memcmp(in.data(), kSignature, 8) != 0) return false;
  std::vector<std::uint8_t> z;
  bool header = false;
  for (std::size_t p = 8; p + 12 <= in.size();) {
    std::uint32_t len = Get32(&in[p]);
    if (len > in.size() - p - 12) return false;
    const std::uint8_t* type = &in[p + 4];
    const std::uint8_t* data = &in[p + 8];
    if (Get32(data + len) != (Crc(type, len + 4) ^ 0xffffffffu)) return false;
    if (std::memcmp(type, "IHDR", 4) == 0 && len == 13) {
      img.width = static_cast<int>(Get32(data));
      img.height = static_cast<int>(Get32(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return false;
      if (img.width <= 0 || img.height <= 0 || img.width > 16384 || img.height > 16384) return false;
      img.channels = data[9] == 6 ? 4 : 3;
      header = true;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      z.insert(z.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      break;
    }
    p += 12 + len;
  }
  if (!header || z.size() < 6 || (z[0] & 0x0f) != 8) return false;
  std::vector<std::uint8_t> raw;
  std::size_t p = 2;
  for (bool last = false; !last;) {
    if (p + 5 > z.size()) return false;
    last = z[p] & 1;
    if ((z[p] >> 1) & 3) return false;  // compressed blocks: not ours
    std::size_t n = z[p + 1] | (z[p + 2] << 8);
    std::size_t nn = z[p + 3] | (z[p + 4] << 8);
    if ((n ^ 0xffff) != nn || p + 5 + n > z.size()) return false;
    raw.insert(raw.end(), z.begin() + p + 5, z.begin() + p + 5 + n);
    p += 5 + n;
  }
  std::size_t row = static_cast<std::size_t>(img.width) * img.channels;
  if (raw.size() != (row + 1) * img.height) return false;
  img.pixels.assign(row * img.height, 0);
  for (int y = 0; y < img.height; ++y) {
    if (raw[y * (row + 1)] != 0) return false;  // a filtered row: not ours
    std::memcpy(&img.pixels[y * row], &raw[y * (row + 1) + 1], row);
  }
  return true;
}

bool PngFile::Write(const std::string& path, const Image& img) {
  if (img.width <= 0 || img.height <= 0 || (img.channels != 3 && img.channels != 4) ||
      img.pixels.size() != static_cast<std::size_t>(img.width) * img.height * img.channels)
    return false;
  auto bytes = Encode(img);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  f.close();
  return static_cast<bool>(f);
}

bool PngFile::Read(const std::string& path, Image& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Decode(bytes, out);
}

}  // namespace busker
