// The six help pages. They show the keys that text/default.cfg binds.
#include <cmath>

#include "sample/art/font.h"
#include "sample/art/lettering.h"
#include "sample/art/panel.h"
#include "sample/game.h"

namespace sample {
namespace {

using kit::Ramp;

// Paints six help pictures and writes them as gfx/help0.lmp to gfx/help5.lmp. A Page paints its
// frame, heading and row of page marks when it is constructed, then one fill function adds keys,
// terms and text. Shapes go to the canvas at once, in call order, while text is only queued.
// Picture turns the canvas into palette colours and then writes the queue on top. The table in
// MakeHelpPages pairs each heading with its fill function, and its order gives the page numbers.
constexpr int kPageCount = 6;
// Half of the 320 visible pixels, not of the 512-pixel canvas.
constexpr int kPageMiddle = 160;
// An 8-pixel letter with 4 pixels above and below it. Key and Keys both add 4 to y for that
// reason.
constexpr int kKeyHeight = 16;

// The casts are spelled out because braces refuse to narrow a variable int to float.
Point At(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }
// Holds for text at scale 1. Blanks take a full cell like letters do.
int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * kGlyphSize; }

// 320 x 200 pixels in the corner of a picture whose sides are powers of two.
class Page {
public:
    // `number` counts from 0 and picks the mark that is larger and teal. The heading is limited to
    // the characters that Lettering knows, as StrokesOf throws on others.
    Page(int number, std::string_view heading) {
        constexpr Lettering kLetters;
        PaintSlab(canvas_, Chamfered({3, 5}, {317, 197}, 8));
        PaintBadge(canvas_, {26, 25}, 12);
        kLetters.Emboss(canvas_, {48, 19}, heading, Ramp::Brass);
        canvas_.Stroke({{48, 38.5f}, {304, 38.5f}}, 1, Tone(Ramp::Teal, 7));
        // The marks stand at 130, 142 and so on up to 190, so 160 is their middle. The 30 is half
        // of five gaps of 12 and has to change along with kPageCount.
        for (int i = 0; i < kPageCount; ++i) {
            PaintDiamond(canvas_, At(kPageMiddle - 30 + 12 * i, 186), i == number ? 4.5f : 3,
                         i == number ? Tone(Ramp::Teal, 14) : Tone(Ramp::Slate, 7));
        }
        Text(16, 182, "ESC back", Ramp::Slate);
        // Eleven letters are 88 pixels wide, so this ends at 304, level with the rule under the
        // heading.
        Text(216, 182, "ARROWS turn", Ramp::Slate);
    }

    // The label keeps a view, not a copy, so the characters must live until Picture has run. The
    // callers pass string literals, which do.
    void Text(int x, int y, std::string_view text, Ramp ramp = Ramp::Stone) { texts_.push_back({x, y, text, ramp}); }

    // Takes the top left corner of the cap and grows it with the name. Four shapes are laid over
    // each other from the outermost inwards, so their order matters: each leaves only an edge of
    // the one before in sight.
    void Key(int x, int y, std::string_view name) {
        // 5 pixels before the name and 4 after it. "W" at 151 thus reaches 151 + 8 + 9 = 168.
        const int right = x + TextWidth(name) + 9;
        canvas_.Polygon(Chamfered(At(x - 1, y - 1), At(right + 1, y + kKeyHeight + 1), 3), Tone(Ramp::Slate, 0));
        canvas_.Polygon(Chamfered(At(x, y), At(right, y + kKeyHeight), 2), Tone(Ramp::Slate, 4));
        // Stops 2 pixels short of the cap's foot, so a strip of the darker shade 4 stays visible
        // as its front.
        canvas_.Polygon(Chamfered(At(x, y), At(right, y + kKeyHeight - 2), 2), Tone(Ramp::Slate, 9));
        // Inset by one pixel at the top and the sides but not below, which leaves a light edge of
        // shade 9.
        canvas_.Polygon(Chamfered(At(x + 1, y + 1), At(right - 1, y + kKeyHeight - 2), 1), Tone(Ramp::Slate, 6));
        Text(x + 5, y + 4, name, Ramp::Brass);
    }

    struct Line {
        std::string_view key;
        std::string_view meaning;
    };

    // Keys that end at `x`, each with its meaning beside it.
    void Keys(int x, int y, std::initializer_list<Line> lines) {
        for (const Line& line : lines) {
            // Takes off exactly the width that Key will add, so the caps line up on the right.
            // "SPACE" with x = 72 starts at 72 - 40 - 9 = 23 and ends at 72.
            Key(x - TextWidth(line.key) - 9, y, line.key);
            Text(x + 8, y + 4, line.meaning);
            // Rows are 21 pixels apart. Six rows from 48 end at 48 + 5 * 21 + 16 = 169, above the
            // footer at 182.
            y += kKeyHeight + 5;
        }
    }

    // The same for what is typed or met, not pressed.
    void Terms(int x, int y, std::initializer_list<Line> lines) {
        for (const Line& line : lines) {
            Text(x - TextWidth(line.key), y, line.key, Ramp::Brass);
            Text(x + 12, y, line.meaning);
            // Without caps the rows can be closer. Six of them from 66 start their last line at
            // 141 and end it at 149.
            y += 15;
        }
    }

    // `top` is the middle of the mouse's upper edge, and everything is placed relative to it.
    // Fighting letters "fire" and "jump" at fixed positions, so moving the mouse means moving
    // those labels too.
    void Mouse(Point top) {
        const auto at = [&](float x, float y) { return Point{top.x + x, top.y + y}; };
        canvas_.Stroke({at(0, 20), at(0, 42)}, 43, Tone(Ramp::Slate, 0));
        // The gradient reaches half the stroke's width beyond both of its ends: 20 - 20 = 0 at the
        // top and 42 + 20 = 62 at the foot.
        canvas_.Stroke({at(0, 20), at(0, 42)}, 40,
                       Gradient(top.y, Tone(Ramp::Slate, 10), top.y + 62, Tone(Ramp::Slate, 5)));
        // One outline serves both buttons, mirrored by the sign of `side`. The left one is amber
        // and the right one teal, the same ramps as the words beside them.
        for (const float side : {-1.0f, 1.0f}) {
            canvas_.Polygon(
                {at(side, 2), at(side * 8, 4), at(side * 14, 9), at(side * 18, 17), at(side * 18, 27), at(side, 27)},
                side < 0 ? Tone(Ramp::Amber, 12) : Tone(Ramp::Teal, 11));
        }
        // The seams come after the buttons, because they cover the buttons' inner and lower edges.
        canvas_.Stroke({at(-19, 28), at(19, 28)}, 2, Tone(Ramp::Slate, 1));
        canvas_.Stroke({at(0, 1), at(0, 28)}, 2, Tone(Ramp::Slate, 1));
        // With the mouse at 160 this pointer ends at 124, just right of "fire", which fills 86 to
        // 118.
        canvas_.Stroke({at(-14, 16.5f), at(-36, 16.5f)}, 1, Tone(Ramp::Amber, 12));
        canvas_.Stroke({at(14, 16.5f), at(36, 16.5f)}, 1, Tone(Ramp::Teal, 11));
    }

    // Each character moves the start 4 pixels to the left: 37 of them start at 160 - 148 = 12.
    // Beyond 40 the start would be negative.
    void Centred(int y, std::string_view text) { Text(kPageMiddle - TextWidth(text) / 2, y, text); }

    // Leaves the page unchanged. Labels are written in the order they were queued, so a later one
    // lies over an earlier one.
    kit::IndexedImage Picture() const {
        kit::IndexedImage picture = canvas_.ToPalette(3);
        for (const Label& label : texts_) WriteText(picture, label.x, label.y, label.text, label.ramp);
        return picture;
    }

private:
    struct Label {
        int x;
        int y;
        std::string_view text;
        Ramp ramp;
    };

    // The smallest powers of two that hold 320 x 200.
    Canvas canvas_{512, 256};
    std::vector<Label> texts_;  // Written last, since the font is made of palette colours.
};

void Moving(Page& page) {
    page.Text(132, 47, "forward");
    page.Key(151, 58, "W");
    // A one-letter cap is 17 pixels wide, so steps of 20 leave 3 between neighbours. W and S share
    // the column at 151, whose middle is that of the page.
    page.Key(131, 77, "A");
    page.Key(151, 77, "S");
    page.Key(171, 77, "D");
    page.Text(52, 81, "step left");
    page.Text(196, 81, "step right");
    page.Text(144, 97, "back");
    page.Keys(72, 114, {{"SPACE", "jump"}, {"SHIFT", "run"}});
    page.Keys(196, 114, {{"E", "swim up"}, {"C", "swim down"}});
    page.Centred(162, "The arrow keys walk and turn, too.");
}

void Fighting(Page& page) {
    page.Mouse({kPageMiddle, 48});
    page.Text(86, 61, "fire", Ramp::Amber);
    page.Text(204, 61, "jump", Ramp::Teal);
    page.Centred(117, "Move the mouse to look around.");
    page.Keys(64, 134, {{"CTRL", "fire"}, {"END", "look ahead"}});
    page.Keys(212, 134, {{"PGUP", "look up"}, {"PGDN", "look down"}});
}

// The longest meaning has 26 characters and runs from 84 + 12 = 96 to 304, where the heading's
// rule ends, so the column cannot move further right without passing it.
void Land(Page& page) {
    page.Centred(49, "Climb the tower and find the way out.");
    page.Keys(96, 156, {{"TAB", "things to try"}});
    page.Terms(84, 66,
               {{"Doors", "open as you come near"},
                {"Lifts", "rise when stood on"},
                {"Portals", "carry you far in one step"},
                {"Supplies", "health, armour, ammunition"},
                {"Wardens", "give chase and strike"},
                {"Wisps", "fly, and shoot from afar"}});
}

void Company(Page& page) {
    page.Keys(88, 60, {{"T", "talk to everyone"}, {"Y", "talk to your team"}});
    page.Centred(126, "Host or join a game in the");
    page.Centred(138, "Multiplayer menu. Choose your name");
    page.Centred(150, "and colours in Player Setup.");
}

void Shortcuts(Page& page) {
    page.Keys(50, 48,
              {{"ESC", "menu"}, {"F1", "help"}, {"F2", "save"}, {"F3", "load"}, {"F4", "options"}, {"F10", "quit"}});
    page.Keys(188, 48,
              {{"F6", "quick save"},
               {"F9", "quick load"},
               {"F12", "screenshot"},
               {"PAUSE", "pause"},
               {"-", "smaller view"},
               {"=", "larger view"}});
}

void Console(Page& page) {
    page.Keys(112, 48, {{"`", "open and close it"}, {"TAB", "complete a name"}});
    page.Terms(112, 98,
               {{"map ridge", "go to a map"},
                {"connect HOST", "join a server"},
                {"record NAME", "record a demo"},
                {"bind KEY CMD", "give a key a command"},
                {"fov 100", "widen the view"}});
}

}  // namespace

void MakeHelpPages(Game& game) {
    // More entries than kPageCount would not compile, but fewer would leave null function pointers
    // that the loop then calls.
    const std::pair<std::string_view, void (*)(Page&)> pages[kPageCount] = {
        {"MOVING", Moving},         {"LOOK AND FIGHT", Fighting}, {"HIGHWATCH", Land},
        {"OTHER PLAYERS", Company}, {"SHORTCUTS", Shortcuts},     {"THE CONSOLE", Console}};
    for (int number = 0; const auto& [heading, fill] : pages) {
        Page page(number, heading);
        fill(page);
        // The number rises only here, after the constructor has used it, so the mark and the file
        // name agree.
        game.Write("gfx/help" + std::to_string(number++) + ".lmp", kit::LmpFile(page.Picture()));
    }
}

}  // namespace sample
