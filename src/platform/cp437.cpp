#include "platform/cp437.h"

namespace cp437 {
namespace {

// The glyphs of codes 0-31: the PC screen shows control codes as symbols.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // ' ' ☺ ☻ ♥ ♦ ♣ ♠ •
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // ► ◄ ↕ ‼ ¶ § ▬ ↨
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // ↑ ↓ → ← ∟ ↔ ▲ ▼
};

constexpr char32_t kHouse = 0x2302;  // code 127: ⌂

// Codes 128-255.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // Ç ü é â ä à å ç
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // ê ë è ï î ì Ä Å
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // É æ Æ ô ö ò û ù
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // á í ó ú ñ Ñ ª º
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // ¿ ⌐ ¬ ½ ¼ ¡ « »
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // α ß Γ π Σ σ µ τ
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // Φ Θ Ω δ ∞ φ ε ∩
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // ° ∙ · √ ⁿ ² ■ nbsp
};

// Fallback forms of codes 0-31 and 128-255, sixteen to a line, with a second string marking
// the line-drawing ones ('A'): box lines become the terminal's own lines, shades its
// checkerboard, arrows its arrows; letters lose their accents.
constexpr char kLowChars[] =
    " oo*`**~#o#*****"
    "><|!PS_|-.+,L-^v";
constexpr char kLowAcs[] =
    "....A..A........"
    "........AAAA....";
constexpr char kHighChars[] =
    "CueaaaaceeeiiiAA"   // 128
    "EaAooouuyOUc}YPf"   // 144
    "aiounNao?--%%!<>"   // 160
    "haaxuuukkuxkjjjk"   // 176: shades and box lines
    "mvwtqnttmlvwtqnv"   // 192
    "vwwmmllnnjl00000"   // 208: box lines and blocks
    "aBG{SsutFOOd8oen"   // 224
    "=gzy()/~f~.vn2# ";  // 240
constexpr char kHighAcs[] =
    "................"
    "............A..."
    "................"
    "AAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAA"
    "...A............"
    ".AAA....AA......";

static_assert(sizeof kLowChars == 33 && sizeof kLowAcs == 33);
static_assert(sizeof kHighChars == 129 && sizeof kHighAcs == 129);

}  // namespace

char32_t ToUnicode(uint8_t c) {
  if (c < 32) return kLow[c];
  if (c < 127) return c;
  if (c == 127) return kHouse;
  return kHigh[c - 128];
}

int FromUnicode(char32_t u) {
  if (u < 128) return static_cast<int>(u);
  for (int c = 128; c < 256; ++c)
    if (kHigh[c - 128] == u) return c;
  return -1;
}

namespace {

constexpr char kUnshown = '?';

// The length of the UTF-8 sequence that starts with lead, and the range its second byte must lie
// in (which rules out overlong forms, surrogates and code points past U+10FFFF); 0 for a byte
// that cannot start a sequence.
struct Lead {
  int length;
  uint8_t low, high;
};
Lead LeadOf(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

char Shown(char32_t u) {
  if (u < 0x20 || u == 0x7F) return kUnshown;  // control characters
  const int code = FromUnicode(u);
  return code < 0 ? kUnshown : static_cast<char>(code);
}

}  // namespace

std::string FromUtf8(const char* text) {
  std::string out;
  const auto* p = reinterpret_cast<const uint8_t*>(text);
  while (*p) {
    if (*p < 0x80) {
      out.push_back(Shown(*p++));
      continue;
    }
    const Lead lead = LeadOf(*p);
    bool valid = lead.length > 0 && p[1] >= lead.low && p[1] <= lead.high;
    for (int i = 2; valid && i < lead.length; ++i) valid = (p[i] & 0xC0) == 0x80;
    if (!valid) {
      out.push_back(kUnshown);  // this byte; the ones after it are looked at on their own
      ++p;
      continue;
    }
    char32_t u = *p & (0x7F >> lead.length);
    for (int i = 1; i < lead.length; ++i) u = (u << 6) | (p[i] & 0x3F);
    out.push_back(Shown(u));
    p += lead.length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

void AppendGlyphs(std::string& out, const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) AppendUtf8(out, ToUnicode(bytes[i]));
}

Fallback ToFallback(uint8_t c) {
  if (c < 32) return {kLowChars[c], kLowAcs[c] == 'A'};
  if (c < 127) return {static_cast<char>(c), false};
  if (c == 127) return {'^', false};
  return {kHighChars[c - 128], kHighAcs[c - 128] == 'A'};
}

}  // namespace cp437
