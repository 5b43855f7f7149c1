#pragma once

#include <filesystem>
#include <string>

// Rasterises one SVG into `folder`: "<stem>.argb" and, for a figure, "<stem>-<n>.argb" per piece. Each is
// premultiplied 0xAARRGGBB texels in LZ4 blocks of a band of rows each, which unpack many times faster than a PNG
// while a screen opens.
// Beside each lie its smaller levels, "<name>.1.argb" and "<name>.2.argb", so that a picture first drawn small needs
// no more than that.
// Returns its lines of the index that Sprites reads:
//   picture FILE PIXELS-X PIXELS-Y SIZE-X SIZE-Y PIVOT-X PIVOT-Y SLICE-L SLICE-T SLICE-R SLICE-B
//   piece ID PARENT JOINT-X JOINT-Y, followed by the fields of a picture
// Throws when the file cannot be drawn or its pieces do not form a tree.
std::string BakeSvg(const std::string& svg, const std::filesystem::path& folder, const std::string& stem);
