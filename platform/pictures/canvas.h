#pragma once
// A drawing surface with the vocabulary the charts use: pen, font and brush are plain
// state read at each drawing call. Coordinates are pixels, y growing downward.
#include <cstdint>
#include <string>

namespace platform {

using TColor = std::uint32_t; // 0xRRGGBB

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x800000;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x808000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x008080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = 0xF0F0F0;

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
};

struct TFont {
    std::string Name = "Times New Roman";
    int Size = 8; // points, at 96 dpi on the screen
    TColor Color = clBlack;
    bool Bold = false;
    bool Italic = false;
};

struct TBrush {
    TColor Color = clWhite;
};

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TFont Font;
    TBrush Brush;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;                       // from the pen position, which moves
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;    // bounding box; filled with Brush
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;  // filled with Brush
    virtual void TextOut(int x, int y, const std::string& s) = 0; // top-left anchor, UTF-8

    // The width and height in pixels of the cell that TextOut fills for s in the current
    // Font. Measured at 96 dots per inch unless the surface has a resolution of its own.
    virtual int TextWidth(const std::string& s) const;
    virtual int TextHeight(const std::string& s) const;
};

} // namespace platform
