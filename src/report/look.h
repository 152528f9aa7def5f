// How the report shows an IFF code: every code its own colour and mark, in the legend, the IFF
// table, the map and the arrival strip, so that no two codes look alike. Codes 1 to 5 keep the
// colours of the editor's chooser; IFF 6, which has none there, is yellow; a code outside the
// name table is light gray.
#pragma once

namespace report {

struct IffLook {
  int colour;         // the PC text screen's colour number
  const char* glyph;  // the mark as a character, for the page's text
  const char* mark;   // the mark's name
  const char* shape;  // the mark as an SVG path from its centre, without the leading move
};

// The looks, one per IFF code and the last for every code outside the table; a code's class
// number on the page (class "iffN") is its index here.
extern const IffLook kIffLooks[];
extern const int kIffLookCount;

// The class number of an IFF code.
int IffClass(int iff);
// The CSS colour and name of a colour number.
const char* CssColour(int number);
const char* ColourName(int number);

}  // namespace report
