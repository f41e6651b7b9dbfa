#include "png_image.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace msmatch::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bits of a deflate stream, least significant first.
class BitReader {
 public:
  BitReader(const Bytes& data, std::size_t from) : data_(data), next_(from) {}

  bool bits(int count, unsigned& value) {
    while (held_ < count) {
      if (next_ == data_.size()) return false;
      buffer_ |= static_cast<std::uint32_t>(data_[next_++]) << held_;
      held_ += 8;
    }
    value = buffer_ & ((1u << count) - 1);
    buffer_ >>= count;
    held_ -= count;
    return true;
  }
  // To the next byte boundary, for a stored block.
  void align() {
    buffer_ = 0;
    held_ = 0;
  }
  bool byte(std::uint8_t& value) {
    if (next_ == data_.size()) return false;
    value = data_[next_++];
    return true;
  }
  std::size_t position() const { return next_; }

 private:
  const Bytes& data_;
  std::size_t next_;
  std::uint32_t buffer_ = 0;
  int held_ = 0;
};

// A canonical Huffman code, decoded one bit at a time.
struct Huffman {
  std::array<int, 16> counts{};
  std::vector<int> symbols;

  bool build(const int* lengths, int count) {
    counts.fill(0);
    for (int i = 0; i < count; ++i) ++counts[lengths[i]];
    counts[0] = 0;
    int left = 1;
    for (int length = 1; length < 16; ++length) {
      left = left * 2 - counts[length];
      if (left < 0) return false;  // more codes than the lengths allow
    }
    std::array<int, 16> offsets{};
    for (int length = 1; length < 15; ++length) {
      offsets[length + 1] = offsets[length] + counts[length];
    }
    symbols.assign(count, 0);
    for (int i = 0; i < count; ++i) {
      if (lengths[i] != 0) symbols[offsets[lengths[i]]++] = i;
    }
    return true;
  }

  bool decode(BitReader& in, int& symbol) const {
    int code = 0, first = 0, index = 0;
    for (int length = 1; length < 16; ++length) {
      unsigned bit;
      if (!in.bits(1, bit)) return false;
      code |= static_cast<int>(bit);
      const int count = counts[length];
      if (code - count < first) {
        symbol = symbols[index + (code - first)];
        return true;
      }
      index += count;
      first += count;
      first <<= 1;
      code <<= 1;
    }
    return false;
  }
};

constexpr int lengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int lengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int distanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                  33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int distanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                   6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool inflateCodes(BitReader& in, const Huffman& lengths, const Huffman& distances, Bytes& out) {
  for (;;) {
    int symbol;
    if (!lengths.decode(in, symbol)) return false;
    if (symbol < 256) {
      out.push_back(static_cast<std::uint8_t>(symbol));
      continue;
    }
    if (symbol == 256) return true;
    symbol -= 257;
    if (symbol >= 29) return false;
    unsigned extra;
    if (!in.bits(lengthExtra[symbol], extra)) return false;
    const std::size_t length = lengthBase[symbol] + extra;
    if (!distances.decode(in, symbol) || symbol >= 30) return false;
    if (!in.bits(distanceExtra[symbol], extra)) return false;
    const std::size_t distance = distanceBase[symbol] + extra;
    if (distance > out.size()) return false;
    const std::size_t from = out.size() - distance;
    for (std::size_t i = 0; i < length; ++i) out.push_back(out[from + i]);
  }
}

bool fixedCodes(Huffman& lengths, Huffman& distances) {
  int l[288];
  for (int i = 0; i < 144; ++i) l[i] = 8;
  for (int i = 144; i < 256; ++i) l[i] = 9;
  for (int i = 256; i < 280; ++i) l[i] = 7;
  for (int i = 280; i < 288; ++i) l[i] = 8;
  int d[30];
  for (int& length : d) length = 5;
  return lengths.build(l, 288) && distances.build(d, 30);
}

bool dynamicCodes(BitReader& in, Huffman& lengths, Huffman& distances) {
  static constexpr int order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
  unsigned literalCount, distanceCount, codeCount;
  if (!in.bits(5, literalCount) || !in.bits(5, distanceCount) || !in.bits(4, codeCount)) {
    return false;
  }
  literalCount += 257;
  distanceCount += 1;
  codeCount += 4;
  if (literalCount > 286 || distanceCount > 30) return false;
  int codeLengths[19] = {};
  for (unsigned i = 0; i < codeCount; ++i) {
    unsigned length;
    if (!in.bits(3, length)) return false;
    codeLengths[order[i]] = static_cast<int>(length);
  }
  Huffman codeCode;
  if (!codeCode.build(codeLengths, 19)) return false;
  int all[286 + 30] = {};
  const unsigned total = literalCount + distanceCount;
  for (unsigned i = 0; i < total;) {
    int symbol;
    if (!codeCode.decode(in, symbol)) return false;
    if (symbol < 16) {
      all[i++] = symbol;
      continue;
    }
    int repeated = 0;
    unsigned times;
    if (symbol == 16) {
      if (i == 0 || !in.bits(2, times)) return false;
      repeated = all[i - 1];
      times += 3;
    } else if (symbol == 17) {
      if (!in.bits(3, times)) return false;
      times += 3;
    } else {
      if (!in.bits(7, times)) return false;
      times += 11;
    }
    if (i + times > total) return false;
    while (times-- > 0) all[i++] = repeated;
  }
  return lengths.build(all, static_cast<int>(literalCount)) &&
         distances.build(all + literalCount, static_cast<int>(distanceCount));
}

// A zlib stream: header, deflate blocks, Adler-32 of what they hold.
bool inflateZlib(const Bytes& data, Bytes& out, std::string& error) {
  if (data.size() < 6 || (data[0] & 15) != 8 || (data[0] * 256 + data[1]) % 31 != 0 ||
      (data[1] & 32) != 0) {
    return error = "not a zlib stream", false;
  }
  BitReader in(data, 2);
  for (bool last = false; !last;) {
    unsigned final, type;
    if (!in.bits(1, final) || !in.bits(2, type)) return error = "deflate data ends early", false;
    last = final == 1;
    if (type == 0) {
      in.align();
      std::uint8_t b[4];
      for (std::uint8_t& byte : b) {
        if (!in.byte(byte)) return error = "stored block ends early", false;
      }
      const unsigned length = b[0] | b[1] << 8;
      if ((length ^ 0xffffu) != static_cast<unsigned>(b[2] | b[3] << 8)) {
        return error = "stored block length damaged", false;
      }
      for (unsigned i = 0; i < length; ++i) {
        std::uint8_t byte;
        if (!in.byte(byte)) return error = "stored block ends early", false;
        out.push_back(byte);
      }
      continue;
    }
    Huffman lengths, distances;
    const bool codes = type == 1   ? fixedCodes(lengths, distances)
                       : type == 2 ? dynamicCodes(in, lengths, distances)
                                   : false;
    if (!codes) return error = "bad deflate block header", false;
    if (!inflateCodes(in, lengths, distances, out)) return error = "bad deflate block data", false;
  }
  in.align();
  std::uint32_t expected = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint8_t byte;
    if (!in.byte(byte)) return error = "no Adler-32 at the end", false;
    expected = expected << 8 | byte;
  }
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : out) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  if ((b << 16 | a) != expected) return error = "Adler-32 does not match", false;
  return true;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

bool unfilter(const Bytes& raw, int width, int height, int channels, PngImage& image,
              std::string& error) {
  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  if (raw.size() != (stride + 1) * height) return error = "image data of the wrong size", false;
  Bytes previous(stride, 0), row(stride);
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = &raw[y * (stride + 1)];
    const int filter = in[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predictor;
      switch (filter) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = paeth(a, b, c); break;
        default: return error = "unknown row filter", false;
      }
      row[i] = static_cast<std::uint8_t>(in[1 + i] + predictor);
    }
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < 3; ++k) {
        image.rgb[(static_cast<std::size_t>(y) * width + x) * 3 + k] = row[x * channels + k];
      }
    }
    previous.swap(row);
  }
  return true;
}

}  // namespace

bool readPng(const std::string& path, PngImage& image, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return error = "cannot open " + path, false;
  const Bytes data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  static constexpr std::uint8_t signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (data.size() < 8 || !std::equal(signature, signature + 8, data.begin())) {
    return error = "not a PNG file", false;
  }
  Bytes compressed;
  int width = 0, height = 0, channels = 0;
  bool ended = false;
  for (std::size_t at = 8; !ended;) {
    if (data.size() - at < 12) return error = "chunk ends early", false;
    const std::uint32_t length = bigEndian(&data[at]);
    if (length > data.size() - at - 12) return error = "chunk ends early", false;
    const std::string type(data.begin() + at + 4, data.begin() + at + 8);
    const std::uint8_t* body = &data[at + 8];
    if (crc32(&data[at + 4], length + 4) != bigEndian(body + length)) {
      return error = "CRC of chunk " + type + " does not match", false;
    }
    if (type == "IHDR") {
      if (length != 13) return error = "IHDR of the wrong size", false;
      width = static_cast<int>(bigEndian(body));
      height = static_cast<int>(bigEndian(body + 4));
      const int depth = body[8], colourType = body[9], interlace = body[12];
      if (depth != 8 || (colourType != 2 && colourType != 6) || interlace != 0 || width <= 0 ||
          height <= 0 || width > 20000 || height > 20000) {
        return error = "not an 8-bit RGB or RGBA image without interlace", false;
      }
      channels = colourType == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), body, body + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (channels == 0) return error = "no IHDR", false;
  Bytes raw;
  if (!inflateZlib(compressed, raw, error)) return false;
  return unfilter(raw, width, height, channels, image, error);
}

Colour colourOf(const std::string& hex) {
  const auto part = [&hex](int from) { return std::stoi(hex.substr(from, 2), nullptr, 16); };
  return {part(1), part(3), part(5)};
}

}  // namespace msmatch::testing
