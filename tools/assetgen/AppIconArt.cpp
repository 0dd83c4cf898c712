#include "assetgen/AppIconArt.h"

#include <stdexcept>
#include <string>

#include "assetgen/Painter.h"
#include "assetgen/Shape.h"

namespace assetgen {

namespace {

const Sprite& Need(const SpriteBook& book, const char* name) {
    const Sprite* sprite = book.Find(name);
    if (sprite == nullptr || sprite->image.Empty()) {
        throw std::runtime_error(std::string("the app icon needs the sprite ") + name);
    }
    return *sprite;
}

// Lays the sprite with its centre at `centre` (of a 512 x 512 icon), `width` wide.
void Place(Image& icon, const Image& sprite, Vec2 centre, float width, float unit) {
    const float scale = width * unit / static_cast<float>(sprite.Width());
    icon.Draw(sprite, centre.x * unit - static_cast<float>(sprite.Width()) * scale / 2,
              centre.y * unit - static_cast<float>(sprite.Height()) * scale / 2, scale);
}

}  // namespace

Image AppIconArt::Make(const SpriteBook& book, int size) {
    const Sprite& chick = Need(book, "animal_chick_happy");
    const Sprite& coin = Need(book, "icon_coin");
    Image icon(size, size);
    const float unit = static_cast<float>(size) / 512.0f;
    Painter p(icon, unit);
    const Rect all{0, 0, 512, 512};
    // The sky over a rounded hill of meadow, the game's own greens.
    p.Fill(Shape::Everything(all),
           Painter::Linear({256, 0}, Color::Hex(0xBFE8FF), {256, 300}, Color::Hex(0xE9F8FF)));
    p.Soft(Shape::Circle({256, 210}, 150), Color::Hex(0xFFF4B8, 0.85f), 40);
    p.Fill(Shape::Ellipse({256, 560}, {420, 250}),
           Painter::Linear({256, 310}, Color::Hex(0x8FD16A), {256, 512}, Color::Hex(0x5AA844)));
    // Everything that matters stays inside the middle 80 % circle.
    Place(icon, chick.image, {246, 262}, 300, unit);
    Place(icon, coin.image, {352, 336}, 118, unit);
    return icon;
}

}  // namespace assetgen
