// Windows metafile bytes built record by record, for the reader's tests and its fuzz seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class qmWmfBuilder {
 public:
  // Starts a metafile, with the placeable header's box when `placeable` is set.
  explicit qmWmfBuilder(bool placeable = false, int left = 0, int top = 0, int right = 0, int bottom = 0,
                        unsigned type = 1, unsigned version = 0x300) {
    if (placeable) {
      Long(m_bytes, 0x9AC6CDD7u);
      Word(m_bytes, 0);
      for (int v : {left, top, right, bottom}) Word(m_bytes, static_cast<unsigned>(v));
      Word(m_bytes, 1440);
      Long(m_bytes, 0);
      Word(m_bytes, 0);  // checksum, not checked by the reader
    }
    Word(m_bytes, type);
    Word(m_bytes, 9);
    Word(m_bytes, version);
    Long(m_bytes, 0);
    Word(m_bytes, 0);
    Long(m_bytes, 0);
    Word(m_bytes, 0);
  }

  // A record of 16-bit words (negative values are written as their two's complement).
  qmWmfBuilder& Record(unsigned function, const std::vector<int>& words) {
    Long(m_bytes, static_cast<uint32_t>(3 + words.size()));
    Word(m_bytes, function);
    for (int w : words) Word(m_bytes, static_cast<unsigned>(w));
    return *this;
  }
  // A record with raw content bytes and a size field of the builder's choosing (in words).
  qmWmfBuilder& RawRecord(uint32_t sizeWords, unsigned function, const std::string& content) {
    Long(m_bytes, sizeWords);
    Word(m_bytes, function);
    m_bytes += content;
    return *this;
  }
  // TEXTOUT: the length, the bytes and a filler byte when the length is odd, then y and x.
  qmWmfBuilder& Text(const std::string& text, int x, int y) {
    std::string content;
    Word(content, static_cast<unsigned>(text.size()));
    content += text;
    if (text.size() % 2) content.push_back('\0');
    Word(content, static_cast<unsigned>(y));
    Word(content, static_cast<unsigned>(x));
    return RawRecord(static_cast<uint32_t>(3 + content.size() / 2), 0x0521, content);
  }
  qmWmfBuilder& Pen(int style, int width, uint8_t r, uint8_t g, uint8_t b) {
    return Record(0x02FA, {style, width, 0, r | (g << 8), b});
  }
  qmWmfBuilder& Brush(int style, uint8_t r, uint8_t g, uint8_t b) {
    return Record(0x02FC, {style, r | (g << 8), b, 0});
  }
  qmWmfBuilder& End() { return Record(0, {}); }

  const std::string& Bytes() const { return m_bytes; }

  static void Word(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  static void Long(std::string& out, uint32_t v) {
    Word(out, v & 0xFFFF);
    Word(out, v >> 16);
  }

 private:
  std::string m_bytes;
};
