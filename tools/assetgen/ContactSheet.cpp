/*
 * Builds one preview picture of a whole sprite book. Make first works out the grid positions,
 * because the sheet's height depends on the number of rows, and only then allocates and paints.
 * The grid cells are painted in parallel; dressed figures, stretched pieces and full-screen
 * pictures follow one after another in bands below. Attach holds the anchor arithmetic that places
 * a part on a figure.
 */
#include "assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "assetgen/Painter.h"
#include "assetgen/Parallel.h"
#include "assetgen/Shape.h"

namespace assetgen {

namespace {

constexpr int kCell = 168;
constexpr int kColumns = 10;
constexpr int kGap = 8;

// Clips at the right and bottom edges only, so x0 and y0 must not be negative. The squares are
// counted from the box's own corner, so each box starts with a dark one.
void Checker(Image& img, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h && y < img.Height(); ++y) {
        for (int x = x0; x < x0 + w && x < img.Width(); ++x) {
            const bool dark = (((x - x0) / 12) + ((y - y0) / 12)) % 2 == 0;
            const Color c = dark ? Color::Hex(0xC9CED6) : Color::Hex(0xE9ECF1);
            float* p = img.At(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 1;
        }
    }
}

// The result points into the sprite's own anchor list and is null when no name matches.
const Anchor* FindAnchor(const Sprite& s, const std::string& name) {
    for (const Anchor& a : s.anchors) {
        if (a.name == name) {
            return &a;
        }
    }
    return nullptr;
}

}  // namespace

void ContactSheet::Attach(Image& canvas, const Sprite& figure, const Sprite& part, Vec2 figureAt,
                          float scale) {
    const Anchor* a = FindAnchor(figure, part.slot);
    if (a == nullptr) {
        return;
    }
    // The anchor is in figure pixels, so it takes the figure's scale, while the part also takes
    // the anchor's own scale. With scale 0.5, anchor x 100, anchor scale 1.2 and a part 80 wide
    // with pivot 0.5, the part starts at 50 - 0.5 * 80 * 0.6 = 26 from the figure's left edge.
    const float s = scale * a->scale;
    const float x =
        figureAt.x + a->x * scale - part.pivotX * static_cast<float>(part.image.Width()) * s;
    const float y =
        figureAt.y + a->y * scale - part.pivotY * static_cast<float>(part.image.Height()) * s;
    canvas.Draw(part.image, x, y, s);
}

Image ContactSheet::Make(const SpriteBook& book) {
    // Lay out group by group, each group starting a new row.
    struct Placed {
        const Sprite* sprite;
        int col;
        int row;
    };
    std::vector<Placed> placed;
    std::string group;
    int col = 0;
    // Starts at -1 because opening a row increments it first, which makes the first row 0.
    int row = -1;
    for (const Sprite& s : book.All()) {
        if (s.group == "screen") {
            continue;  // the full-screen pictures go at the end, larger
        }
        // A group of 12 sprites fills ten columns and puts two on the next row.
        if (s.group != group || col == kColumns) {
            group = s.group;
            col = 0;
            ++row;
        }
        // Sprites are kept by address, so the book must stay unchanged until the sheet is drawn.
        placed.push_back({&s, col, row});
        ++col;
    }
    const int gridRows = row + 1;
    const int composeRow = gridRows;      // dressed visitors
    const int stretchRow = gridRows + 1;  // nine-slice pieces stretched to other sizes
    std::vector<const Sprite*> screens;
    for (const Sprite& s : book.All()) {
        if (s.group == "screen") {
            screens.push_back(&s);
        }
    }
    const int screenHeight = 480;
    const int width = kColumns * (kCell + kGap) + kGap;
    // The two extra rows are the dressed figures and the stretched pieces. Five grid rows give 7 *
    // 176 + 8 = 1240 pixels, or 1728 with full-screen pictures.
    const int height =
        (gridRows + 2) * (kCell + kGap) + kGap + (screens.empty() ? 0 : screenHeight + kGap);
    Image sheet(width, height);
    sheet.Fill(Color::Hex(0x4A4E5A));

    auto cellOrigin = [](int c, int r) {
        return Vec2{static_cast<float>(kGap + c * (kCell + kGap)),
                    static_cast<float>(kGap + r * (kCell + kGap))};
    };
    auto fit = [](const Image& img, int box) {
        const float w = static_cast<float>(img.Width());
        const float h = static_cast<float>(img.Height());
        // The smaller ratio keeps the whole picture inside the box, and enlargement stops at 2. In
        // a box of 160, a 64 by 64 picture gets 2 rather than 2.5, and one of 256 by 128 gets
        // 0.625.
        return std::min(2.0f, std::min(static_cast<float>(box) / w, static_cast<float>(box) / h));
    };
    // Cells cover separate parts of the sheet, so they are drawn side by side.
    Parallel::For(placed.size(), [&](size_t i) {
        const Placed& p = placed[i];
        const Vec2 o = cellOrigin(p.col, p.row);
        Checker(sheet, static_cast<int>(o.x), static_cast<int>(o.y), kCell, kCell);
        const Image& img = p.sprite->image;
        const float s = fit(img, kCell - 8);
        const float w = static_cast<float>(img.Width()) * s;
        const float h = static_cast<float>(img.Height()) * s;
        sheet.Draw(img, std::round(o.x + (kCell - w) / 2), std::round(o.y + (kCell - h) / 2), s);
        // The pivot, as a small red dot.
        Painter marker(sheet);
        const Vec2 pv{o.x + (kCell - w) / 2 + p.sprite->pivotX * w,
                      o.y + (kCell - h) / 2 + p.sprite->pivotY * h};
        marker.Fill(Shape::Circle(pv, 2.0f), Color::Hex(0xFF2040, 0.8f));
    });

    // Dressed visitors: every figure with a different choice of hat, weapon and accessory
    // (or none), the way a spawned visitor draws its looks.
    std::vector<const Sprite*> figures;
    std::map<std::string, std::vector<const Sprite*>> kinds;  // hat, weapon, accessory
    for (const Sprite& s : book.All()) {
        if (s.group == "visitor") {
            figures.push_back(&s);
        } else if (s.group == "part") {
            // The kind is the name up to its first underscore; a name without one is used whole.
            kinds[s.name.substr(0, s.name.find('_'))].push_back(&s);
        }
    }
    for (size_t i = 0; i < figures.size() && static_cast<int>(i) < kColumns; ++i) {
        const Vec2 o = cellOrigin(static_cast<int>(i), composeRow);
        Checker(sheet, static_cast<int>(o.x), static_cast<int>(o.y), kCell, kCell);
        const Sprite& f = *figures[i];
        const float s = fit(f.image, kCell - 8);
        const Vec2 at{std::round(o.x + (kCell - static_cast<float>(f.image.Width()) * s) / 2),
                      std::round(o.y + (kCell - static_cast<float>(f.image.Height()) * s) / 2)};
        sheet.Draw(f.image, at.x, at.y, s);
        // Accessory under the weapon, the hat last.
        const std::pair<const char*, size_t> order[] = {
            {"accessory", i + 2}, {"weapon", i + 1}, {"hat", i}};
        for (const auto& [kind, seed] : order) {
            const auto& list = kinds[kind];
            // The extra value means "none" and also avoids a modulo by zero for an empty list.
            // With three hats, figures 0 to 2 wear hats 0 to 2, figure 3 goes bare and figure 4
            // starts again.
            const size_t pick = seed % (list.size() + 1);
            if (pick < list.size()) {
                Attach(sheet, f, *list[pick], at, s);
            }
        }
    }

    // Stretchable pieces at other sizes, to check their borders.
    {
        const Vec2 o = cellOrigin(0, stretchRow);
        Checker(sheet, static_cast<int>(o.x), static_cast<int>(o.y), width - 2 * kGap, kCell);
        float x = o.x + 8;
        for (const Sprite& s : book.All()) {
            if (!s.border) {
                continue;
            }
            const int b[4] = {(*s.border)[0], (*s.border)[1], (*s.border)[2], (*s.border)[3]};
            // Only pieces with a positive second or fourth border entry are stretched in height,
            // to 152; the others keep their own height.
            const bool tall = b[1] > 0 || b[3] > 0;
            const float w = static_cast<float>(s.image.Width()) * 1.7f;
            const float h =
                tall ? static_cast<float>(kCell - 16) : static_cast<float>(s.image.Height());
            // The row ends at the first piece that does not fit, even if a later one is narrower.
            if (x + w > static_cast<float>(width - kGap)) {
                break;
            }
            sheet.DrawNineSlice(s.image, b, {x, o.y + 8, x + w, o.y + 8 + h});
            x += w + 10;
        }
    }

    // Full-screen pictures at the bottom.
    float x = kGap;
    const float y = static_cast<float>(kGap + (gridRows + 2) * (kCell + kGap));
    for (const Sprite* s : screens) {
        // Shrinks tall pictures to 480 pixels but does not enlarge small ones: a height of 960
        // gives 0.5.
        const float sc = std::min(
            1.0f, static_cast<float>(screenHeight) / static_cast<float>(s->image.Height()));
        const float w = static_cast<float>(s->image.Width()) * sc;
        Checker(sheet, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                static_cast<int>(static_cast<float>(s->image.Height()) * sc));
        sheet.Draw(s->image, x, y, sc);
        x += w + kGap;
    }
    return sheet;
}

}  // namespace assetgen
