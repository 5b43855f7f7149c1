/*
 * Turns one SVG into texel files and the index lines that describe them. The text is parsed twice,
 * by librsvg to draw it and by pugixml to read the groups marked with data-pivot, their transforms
 * and the sizes. The constructor settles pieces, view box and pixel size, and throws on a bad tree
 * or size before anything is written. Bake then renders the whole picture, and after it each piece
 * alone on a wider sheet that is cut down to its ink. Both end in Write, which makes the smaller
 * levels and packs them, while joints and pivots go through ToPixels to match the drawn pixels.
 */
#include "svg_baker.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <lz4hc.h>
#include <pugixml.hpp>

#include "engine/render/texel_math.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Screens show figures larger than the field does.
constexpr double FIGURE_SCALE = 1.5;
// Room for a piece that reaches out of the picture, in pixels.
constexpr int PIECE_MARGIN = 96;
// Bounds each side of the whole picture. A piece's sheet adds the margin twice, so it may reach
// 4000 + 2 * 96 = 4192.
constexpr int LARGEST_SIDE = 4000;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Handle = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;

struct Point {
    double x = 0, y = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// Copies the message before the error is freed. The error may be null, as when librsvg took the
// text and pugixml did not; the general message serves then.
[[noreturn]] void Throw(GError* error) {
    const std::string message = error ? error->message : "cannot be drawn";
    g_clear_error(&error);
    throw std::runtime_error(message);
}

// Commas count as blanks, so "10,20 30" gives three numbers. Reading stops at the first thing that
// is no number and drops the rest without an error.
std::vector<double> Numbers(std::string text) {
    std::ranges::replace(text, ',', ' ');
    std::istringstream in(text);
    std::vector<double> numbers;
    for (double number = 0; in >> number;) numbers.push_back(number);
    return numbers;
}

// A missing attribute gives `count` zeros, which callers use as the default; one that is present
// must hold exactly `count` numbers.
std::vector<double> Numbers(pugi::xml_node element, const char* attribute, size_t count) {
    const pugi::xml_attribute found = element.attribute(attribute);
    const auto numbers = found ? Numbers(found.value()) : std::vector<double>(count);
    if (numbers.size() != count)
        throw std::runtime_error(fmt::format("{}=\"{}\" needs {} numbers", attribute, found.value(), count));
    return numbers;
}

// From the space of an element's children to that of the view box.
cairo_matrix_t TransformOf(pugi::xml_node element) {
    // Takes the parent's matrix first, up to the document node. Each cairo call below puts its
    // step before what the matrix already does, so the innermost transform meets a point first, as
    // SVG nests them.
    cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
    if (element.parent()) matrix = TransformOf(element.parent());

    std::istringstream in(element.attribute("transform").value());
    // Splits "translate(5) rotate(90)" into names and the text in brackets. The second name
    // arrives with its leading blank, which is why names are matched by their ends.
    for (std::string name, text; std::getline(in, name, '(') && std::getline(in, text, ')');) {
        const std::vector<double> n = Numbers(text);
        // translate(5) leaves y at 0, while the one number of scale(2) is both front and back and
        // so scales both axes. rotate takes an angle in degrees alone; a turn about a given
        // centre, a matrix or a skew ends in the throw.
        if (name.ends_with("translate") && !n.empty())
            cairo_matrix_translate(&matrix, n[0], n.size() > 1 ? n[1] : 0);
        else if (name.ends_with("scale") && !n.empty())
            cairo_matrix_scale(&matrix, n.front(), n.back());
        else if (name.ends_with("rotate") && n.size() == 1)
            cairo_matrix_rotate(&matrix, n[0] * std::numbers::pi / 180);
        else
            throw std::runtime_error(fmt::format("{}({}) cannot hold pieces", name, text));
    }
    return matrix;
}

Surface MakeSurface(int width, int height) {
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

// What is drawn on a surface, with a clear texel all round so that turned edges stay smooth.
Box InkBox(cairo_surface_t* surface) {
    // Cairo may hold drawing back, so it has to be flushed before the texels are read from memory.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // One pointer can run through all rows because an ARGB32 row has no padding: its stride is 4 *
    // width.
    const auto* texel = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));

    // The sides start inside out, so that the first inked texel sets all four. `right` stays -1
    // when there is no ink.
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (*texel++ != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    // Ink in columns 10 to 19 gives x = 8 and width 14. The box may reach past the surface, even
    // below 0. A bare surface gives width 0, which BakePiece tests for.
    return right < 0 ? Box{} : Box{left - 2, top - 2, right - left + 5, bottom - top + 5};
}

std::vector<uint32_t> StraightTexels(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const auto* first = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const ptrdiff_t width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    std::vector<uint32_t> texels(first, first + width * height);
    for (uint32_t& texel : texels) {
        // A fully clear texel has no colour to recover, and dividing by its alpha would be a
        // division by zero.
        const uint32_t alpha = texel >> 24;
        if (alpha == 0) continue;
        // Undoes cairo's premultiplication, rounding to the nearest: at alpha 128 a stored 64
        // becomes (64 * 255 + 64) / 128 = 128. A stored channel is no larger than alpha, so the
        // result fits in 8 bits.
        const auto channel = [&](int shift) { return ((texel >> shift & 0xff) * 255 + alpha / 2) / alpha << shift; };
        texel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
    return texels;
}

void CheckTree(const pugi::xpath_node_set& pieces) {
    // From each piece's id to its parent's id. "root" is reserved as the end of every chain, so no
    // piece may bear it.
    std::map<std::string, std::string> parents;
    for (const auto& piece : pieces) {
        const std::string id = piece.node().attribute("id").value();
        const std::string parent = piece.node().attribute("data-parent").as_string("root");
        if (id.empty() || id == "root" || !parents.emplace(id, parent).second)
            throw std::runtime_error(fmt::format("piece \"{}\" needs an id of its own", id));
    }
    for (const auto& [id, parent] : parents) {
        // Counts the steps upward to catch a ring. With two pieces that hang on each other, the
        // third step exceeds the size of 2 and throws. The lookup of `up` comes first, so
        // parents[up] never inserts while the map is being walked.
        size_t depth = 0;
        for (std::string up = parent; up != "root"; up = parents[up])
            if (!parents.contains(up) || ++depth > parents.size())
                throw std::runtime_error(fmt::format("piece \"{}\" hangs on \"{}\", which leads to no root", id, up));
    }
}

class Baker {
public:
    Baker(const std::string& svg, std::filesystem::path folder) : m_folder(std::move(folder)) {
        GError* error = nullptr;
        m_handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
        if (!m_handle || !m_document.load_string(svg.c_str())) Throw(error);

        m_root = m_document.document_element();
        // Only groups below the root count as pieces; a data-pivot on the root itself places the
        // whole picture instead. Sorting puts them in document order, which fixes the numbers in
        // their file names and the order of their index lines.
        m_pieces = m_root.select_nodes(".//g[@data-pivot]");
        m_pieces.sort();
        CheckTree(m_pieces);

        // Without a viewBox this is four zeros, so width and height must then come from their own
        // attributes. The view box is afterwards made to span that size from 0, 0.
        m_view = Numbers(m_root, "viewBox", 4);
        m_size = {m_root.attribute("width").as_double(m_view[2]), m_root.attribute("height").as_double(m_view[3])};
        if (!m_root.attribute("viewBox")) m_view = {0, 0, m_size.x, m_size.y};

        m_scale = m_root.attribute("data-scale").as_double(m_pieces.empty() ? 1 : FIGURE_SCALE);
        // A figure 33 wide at scale 1.5 gives 49.5 and so 50 pixels. ToPixels and Render both work
        // from the rounded size, so positions and drawing stay in step.
        m_width = static_cast<int>(std::lround(m_size.x * m_scale));
        m_height = static_cast<int>(std::lround(m_size.y * m_scale));
        if (std::min(m_width, m_height) < 1 || std::max(m_width, m_height) > LARGEST_SIDE)
            throw std::runtime_error(fmt::format("would be {} x {} pixels", m_width, m_height));
    }

    std::string Bake(const std::string& stem) const {
        std::string index = BakeWhole(stem + ".argb");
        // A piece keeps its number even when an earlier one is bare and writes no file, so the
        // numbers on disk may have gaps.
        for (size_t i = 0; i < m_pieces.size(); ++i)
            index += BakePiece(m_pieces[i].node(), fmt::format("{}-{}.argb", stem, i));
        return index;
    }

private:
    std::string BakeWhole(const std::string& file) const {
        Write(Render(nullptr, 0).get(), file);

        // A figure stands on the origin of its top group.
        Point pivot{m_width / 2.0, m_height / 2.0};
        // An explicit pivot wins, then the origin of the space that holds the first piece, then
        // the middle of the picture.
        if (m_root.attribute("data-pivot")) {
            const std::vector<double> place = Numbers(m_root, "data-pivot", 2);
            pivot = ToPixels(m_root, {place[0], place[1]});
        } else if (!m_pieces.empty()) {
            pivot = ToPixels(m_pieces[0].node().parent(), {0, 0});
        }
        // Turns pixels into shares of the picture and flips y, so that 0 is the bottom edge and 1
        // the top.
        pivot = {pivot.x / m_width, 1 - pivot.y / m_height};
        return fmt::format("picture {} {} {} {:g} {:g} {:g} {:g} {:g}\n", file, m_width, m_height, m_size.x, m_size.y,
                           pivot.x, pivot.y, fmt::join(Numbers(m_root, "data-slice", 4), " "));
    }

    std::string BakePiece(pugi::xml_node piece, const std::string& file) const {
        const std::string id = piece.attribute("id").value();
        const std::vector<double> place = Numbers(piece, "data-pivot", 2);
        // The pivot is given in the space around the piece, so the piece's own transform is left
        // out. The index gets its offset from that space's origin, divided by m_scale to return
        // from pixels to size units, with y upward.
        const Point joint = ToPixels(piece.parent(), {place[0], place[1]});
        const Point ground = ToPixels(piece.parent(), {0, 0});
        const std::string head =
            fmt::format("piece {} {} {:g} {:g}", id, piece.attribute("data-parent").as_string("root"),
                        (joint.x - ground.x) / m_scale, (ground.y - joint.y) / m_scale);

        const Surface sheet = Render(("#" + id).c_str(), PIECE_MARGIN);
        const Box ink = InkBox(sheet.get());
        // A piece without ink still gets its line, since others may hang on it: "-" for the file
        // and ten zeros for the other fields of a picture.
        if (ink.width == 0) return head + " - 0 0 0 0 0 0 0 0 0 0\n";

        const Surface cut = MakeSurface(ink.width, ink.height);
        const Context context(cairo_create(cut.get()), cairo_destroy);
        // Shifts the sheet so that the corner of the ink box lands on 0, 0. Parts of the box
        // outside the sheet stay clear.
        cairo_set_source_surface(context.get(), sheet.get(), -ink.x, -ink.y);
        cairo_paint(context.get());
        Write(cut.get(), file);

        // The joint is moved onto the sheet by the margin, then into the cut. With the joint at
        // 40, ink.x at 110 and a width of 52, the pivot is (40 + 96 - 110) / 52 = 0.5. It may lie
        // outside 0 to 1 when the joint is off the ink.
        return fmt::format("{} {} {} {} {:g} {:g} {:g} {:g} 0 0 0 0\n", head, file, ink.width, ink.height,
                           ink.width / m_scale, ink.height / m_scale, (joint.x + PIECE_MARGIN - ink.x) / ink.width,
                           1 - (joint.y + PIECE_MARGIN - ink.y) / ink.height);
    }

    Point ToPixels(pugi::xml_node space, Point point) const {
        const cairo_matrix_t matrix = TransformOf(space);
        cairo_matrix_transform_point(&matrix, &point.x, &point.y);
        // With a view box that starts at x = 10 and is 100 wide, drawn 150 pixels wide, x = 60
        // lands on (60 - 10) * 150 / 100 = 75.
        return {(point.x - m_view[0]) * m_width / m_view[2], (point.y - m_view[1]) * m_height / m_view[3]};
    }

    // The whole picture, or only the element `id` in its place.
    Surface Render(const char* id, int margin) const {
        Surface surface = MakeSurface(m_width + 2 * margin, m_height + 2 * margin);
        const Context context(cairo_create(surface.get()), cairo_destroy);
        // The translation comes before the scale, so the margin is counted in pixels whatever the
        // scale.
        cairo_translate(context.get(), margin, margin);
        cairo_scale(context.get(), m_width / m_size.x, m_height / m_size.y);

        const RsvgRectangle viewport{0, 0, m_size.x, m_size.y};
        GError* error = nullptr;
        if (!rsvg_handle_render_layer(m_handle.get(), context.get(), id, &viewport, &error)) Throw(error);
        return surface;
    }

    // The picture and its smaller levels as the game draws them, premultiplied by the game's own rounding.
    void Write(cairo_surface_t* surface, const std::string& file) const {
        std::vector<uint32_t> texels = StraightTexels(surface);
        for (uint32_t& texel : texels) texel = TexelMath::Premultiplied(texel);
        int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
        WriteTexels(texels, width, file);
        for (int level = 1; level < TexelMath::LEVELS; ++level) {
            // Each level is made from the one before. Halve needs the old texels, width and
            // height, so these are replaced only after it has run.
            std::vector<uint32_t> half(static_cast<size_t>(TexelMath::Halved(width) * TexelMath::Halved(height)));
            TexelMath::Halve(texels.data(), width, height, half.data());
            texels = std::move(half);
            width = TexelMath::Halved(width);
            height = TexelMath::Halved(height);
            WriteTexels(texels, width, TexelMath::LevelFile(file, level));
        }
    }

    // Band after band, as TexelMath describes them.
    void WriteTexels(const std::vector<uint32_t>& texels, int width, const std::string& file) const {
        const size_t band = static_cast<size_t>(TexelMath::RowsPerBand(width)) * static_cast<size_t>(width);
        std::string out;
        // Sized for the worst case of a full band and reused for each; the last band may be
        // shorter and then fits as well.
        std::vector<char> packed(LZ4_compressBound(static_cast<int>(band * sizeof(uint32_t))));
        for (size_t first = 0; first < texels.size(); first += band) {
            const int size = static_cast<int>(std::min(band, texels.size() - first) * sizeof(uint32_t));
            const int packedSize = LZ4_compress_HC(reinterpret_cast<const char*>(texels.data() + first), packed.data(),
                                                   size, static_cast<int>(packed.size()), LZ4HC_CLEVEL_DEFAULT);
            if (packedSize == 0) throw std::runtime_error("cannot pack " + file);
            // Each block is led by its packed size in four bytes, lowest first: 300 is written as
            // 44, 1, 0, 0.
            for (int byte = 0; byte < 4; ++byte) out += static_cast<char>(packedSize >> (8 * byte) & 0xff);
            out.append(packed.data(), static_cast<size_t>(packedSize));
        }
        const std::filesystem::path path = m_folder / file;
        // The flush brings a failed write to light here; the stream's destructor would swallow it.
        // The folder must already exist, since opening a file does not create it.
        if (!std::ofstream(path, std::ios::binary).write(out.data(), static_cast<std::streamsize>(out.size())).flush())
            throw std::runtime_error("cannot write " + path.string());
    }

    std::filesystem::path m_folder;
    Handle m_handle{nullptr, g_object_unref};
    // Owns the nodes that m_root and m_pieces point into, so it must live as long as they are
    // used.
    pugi::xml_document m_document;
    pugi::xml_node m_root;
    pugi::xpath_node_set m_pieces;
    // Left, top, width and height of the view box, in the SVG's own units.
    std::vector<double> m_view;
    Point m_size;
    double m_scale = 1;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace

std::string BakeSvg(const std::string& svg, const std::filesystem::path& folder, const std::string& stem) {
    return Baker(svg, folder).Bake(stem);
}
