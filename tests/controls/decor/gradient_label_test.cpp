// TGradientLabel: where each 3-D text style puts its layers and in which colours,
// the active look under the pointer and while the focus control has the
// focus, the disabled look, the automatic size, the outline and gradient
// letters, and nothing at all for an empty caption.
#include "controls/decor/gradient_label.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <memory>

#include "harness/input.h"
#include "harness/pump.h"
#include "ui/graphics/bitmap_pixels.h"
#include "ui/graphics/canvas.h"
#include "ui/stdctrls/edit.h"
#include "ui/stdctrls/test_form.h"

using namespace vorn;
using graphics_test::pixelOf;
using stdctrls_test::TestForm;

namespace {

// Pure, distinct colours let each layer be told apart by exact pixel match.
constexpr COLORREF kText = RGB(255, 0, 0), kShadow = RGB(0, 0, 255), kHighlight = RGB(0, 160, 0);
constexpr COLORREF kOutline = RGB(255, 0, 255), kActive = RGB(0x4B, 0x4B, 0x4B);

// The bounding box of the pixels of exactly `colour`, or an empty rectangle.
RECT boxOf(const ui::TBitmap& bitmap, COLORREF colour) {
    // The box starts inverted, so the first matching pixel sets all four edges. If nothing
    // matches, left stays above right and an empty rectangle is returned.
    RECT box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (pixelOf(bitmap, x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.left > box.right) return {0, 0, 0, 0};
    return box;
}

int count(const ui::TBitmap& bitmap, COLORREF colour) {
    return graphics_test::countColour(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, colour);
}

// Every text style starts at fstNone, so the fixture measures the bare caption's ink before any
// test changes the label.
struct LabelFixture : ::testing::Test {
    TestForm f{420, 320, ui::clWhite};
    TGradientLabel* label = nullptr;
    RECT ink{};  // where the caption alone is drawn at (0, 0) with this font
    void SetUp() override {
        label = ui::Create<TGradientLabel>(f.form);
        label->SetParent(f.form);
        label->SetLeft(20);
        label->SetTop(20);
        label->Font().SetName("Arial");
        label->Font().SetHeight(-20);
        label->Font().SetStyle(ui::fsBold);
        label->SetCaption("Quillmoor");
        label->Colors().SetText(kText);
        label->Colors().SetShadow(kShadow);
        label->Colors().SetHighlight(kHighlight);
        label->Colors().SetDelineate(kOutline);
        label->Colors().SetTextActive(kActive);
        label->TextStyles().SetAll(fstNone);
        ink = boxOf(*render(), kText);
        harness::pumpFor(20);
    }
    std::unique_ptr<ui::TBitmap> render() {
        // A zero width or height is raised to 1, so a label with nothing to size still gives a
        // valid bitmap.
        auto bitmap = std::make_unique<ui::TBitmap>(std::max(1, label->Width()), std::max(1, label->Height()));
        graphics_test::fill(*bitmap, ui::clWhite);
        label->PaintOn(bitmap->Canvas().Handle());
        return bitmap;
    }
    struct Layer {
        int dx, dy;
        COLORREF colour;
    };
    // The caption drawn layer by layer, in order, on white: what the label
    // should show (font smoothing included).
    std::unique_ptr<ui::TBitmap> reference(std::initializer_list<Layer> layers) {
        // The reference uses the label's font and a clear brush. Each TextOut then paints only
        // glyphs, and later layers cover earlier ones in list order.
        auto bitmap = std::make_unique<ui::TBitmap>(label->Width(), label->Height());
        graphics_test::fill(*bitmap, ui::clWhite);
        ui::TCanvas& canvas = bitmap->Canvas();
        canvas.Font().Assign(label->Font());
        canvas.Brush().SetStyle(ui::bsClear);
        for (const Layer& layer : layers) {
            canvas.Font().SetColor(layer.colour);
            canvas.TextOut(layer.dx, layer.dy, label->Caption());
        }
        return bitmap;
    }
    // How many pixels of the label's rendering differ from the reference.
    int differences(std::initializer_list<Layer> layers) {
        auto painted = render();
        auto expected = reference(layers);
        // Pixels must match exactly, with no tolerance, so the label's layer offsets and order
        // must equal the listed ones.
        int different = 0;
        for (int y = 0; y < painted->Height(); ++y)
            for (int x = 0; x < painted->Width(); ++x)
                if (pixelOf(*painted, x, y) != pixelOf(*expected, x, y)) ++different;
        return different;
    }
};

}  // namespace

// The automatic width adds cx / 100 + 2 to the text extent. For a 150-pixel caption that is 150 +
// 1 + 2 = 153, while the height is cy + 2. A vertical direction swaps the two.
TEST_F(LabelFixture, PlainCaptionAndAutomaticSize) {
    EXPECT_GT(ink.right - ink.left, 40);
    const SIZE extent = [&] {
        ui::TBitmap probe(1, 1);
        ui::TCanvas& canvas = probe.Canvas();
        canvas.Font().Assign(label->Font());
        return canvas.TextExtent("Quillmoor");
    }();
    EXPECT_EQ(label->Width(), extent.cx + extent.cx / 100 + 2);
    EXPECT_EQ(label->Height(), extent.cy + 2);
    label->SetDirection(fldDownUp);
    EXPECT_EQ(label->Width(), extent.cy + 2) << "a vertical label swaps width and height";
    EXPECT_EQ(label->Height(), extent.cx + extent.cx / 100 + 2);
}

// Recessed and raised put one colour at 0, the other at the full depth, and the text midway at 1,
// 1. Shadow puts one copy at the depth. Volumetric stacks a copy at every offset from 1 to the
// depth, then the text at 0.
TEST_F(LabelFixture, EachStylePutsItsLayersInPlace) {
    struct Case {
        TglTextStyle style;
        int depth;
        std::initializer_list<Layer> layers;
    };
    const Case cases[] = {
        {fstNone, 2, {{0, 0, kText}}},
        {fstRecessed, 2, {{0, 0, kShadow}, {2, 2, kHighlight}, {1, 1, kText}}},
        {fstRaised, 2, {{0, 0, kHighlight}, {2, 2, kShadow}, {1, 1, kText}}},
        {fstPushed, 2, {{1, 1, kHighlight}, {0, 0, kShadow}}},  // no pass in the text colour
        {fstShadow, 3, {{3, 3, kShadow}, {0, 0, kText}}},
        {fstVolumetric, 3, {{1, 1, kShadow}, {2, 2, kShadow}, {3, 3, kShadow}, {0, 0, kText}}},
        {fstVolumetric, 0, {{0, 0, kText}}},  // depth 0: no layers
    };
    for (const Case& c : cases) {
        label->TextStyles().SetAll(c.style);
        label->Illumination().SetShadowDepth(c.depth);
        EXPECT_EQ(differences(c.layers), 0) << "style " << c.style << " depth " << c.depth;
    }
    // A negative shadow depth is clamped to 0.
    label->Illumination().SetShadowDepth(-4);
    EXPECT_EQ(label->Illumination().ShadowDepth(), 0);
}

// The outline is four copies offset by 0 or 2 around the text at 1, 1. Combined with a 3-D style,
// the depth offsets double to 4 and the outline and text shift by 1 to stay inside.
TEST_F(LabelFixture, OutlinedTextIsRingedInTheOutlineColour) {
    label->SetOptions(floDelineatedText);
    EXPECT_EQ(differences({{0, 0, kOutline}, {2, 2, kOutline}, {0, 2, kOutline}, {2, 0, kOutline}, {1, 1, kText}}), 0);
    label->TextStyles().SetAll(fstRecessed);
    // With the outline the layers lie 4 apart and the text sits inside its ring.
    EXPECT_EQ(differences({{0, 0, kShadow},
                           {4, 4, kHighlight},
                           {1, 1, kOutline},
                           {3, 3, kOutline},
                           {1, 3, kOutline},
                           {3, 1, kOutline},
                           {2, 2, kText}}),
              0);
}

// Under the pointer every text pixel switches to the active colour, and none of the normal text
// colour is left.
TEST_F(LabelFixture, ActiveUnderThePointerAndPassiveAfterIt) {
    harness::mouseMove(f.window(), label->Left() + 5, label->Top() + 5);
    EXPECT_TRUE(label->IsActive());
    EXPECT_GT(count(*render(), kActive), 20);
    EXPECT_EQ(count(*render(), kText), 0);
    // On screen too: the text-only repaint draws the new colour at once.
    harness::Pixels screen = f.screenOf(f.window());
    int active = 0;
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
        for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
            if (screen.at(x, y) == kActive) ++active;
    EXPECT_GT(active, 20);

    harness::mouseMove(f.window(), 300, 250);
    EXPECT_FALSE(label->IsActive());
    EXPECT_GT(count(*render(), kText), 20);

    // With floIgnoreMouse the pointer no longer changes the state.
    label->SetOptions(floIgnoreMouse);
    harness::mouseMove(f.window(), label->Left() + 5, label->Top() + 5);
    EXPECT_FALSE(label->IsActive()) << "floIgnoreMouse";
}

TEST_F(LabelFixture, ActiveWhileTheFocusControlHasTheFocus) {
    auto* edit = new ui::TEdit(f.form);
    edit->SetParent(f.form);
    edit->SetBounds(20, 200, 100, 22);
    auto* other = new ui::TEdit(f.form);
    other->SetParent(f.form);
    other->SetBounds(150, 200, 100, 22);
    label->SetFocusControl(edit);
    // The label is painted once before the edit takes the focus.
    f.screenOf(f.window());  // a paint installs the focus hook
    edit->SetFocus();
    EXPECT_TRUE(label->IsActive());
    harness::mouseMove(f.window(), label->Left() + 5, label->Top() + 5);
    harness::mouseMove(f.window(), 300, 250);
    // Leaving with the pointer does not end the active look while the focus control keeps the
    // focus.
    EXPECT_TRUE(label->IsActive()) << "held active while the control is focused";
    other->SetFocus();
    EXPECT_FALSE(label->IsActive());

    // Pressing on the label gives its control the focus.
    label->SetOptions(0);
    harness::click(f.window(), label->Left() + 5, label->Top() + 5);
    EXPECT_TRUE(edit->Focused());
    // Deleting the focus control must clear the label's reference to it.
    delete edit;
    EXPECT_EQ(label->FocusControl(), nullptr);
}

// When disabled, the label draws in TextDisabled with the disabled style. fstPushed has no pass in
// the text colour, so that colour then disappears.
TEST_F(LabelFixture, DisabledLookUsesItsStyleAndColour) {
    label->Colors().SetTextDisabled(RGB(0, 200, 200));
    label->TextStyles().SetDisabled(fstNone);
    label->SetEnabled(false);
    auto disabled = render();
    EXPECT_GT(count(*disabled, RGB(0, 200, 200)), 20);
    EXPECT_EQ(count(*disabled, kText), 0);
    label->TextStyles().SetDisabled(fstPushed);
    EXPECT_EQ(count(*render(), RGB(0, 200, 200)), 0);
}

// With the gradient active, no pixel keeps the plain text colour. Each solid text pixel in column
// x takes strip x of Width() strips.
TEST_F(LabelFixture, GradientLettersRunFromColourToColour) {
    auto plain = render();
    label->Gradient().SetFromColor(RGB(250, 0, 0));
    label->Gradient().SetToColor(RGB(0, 0, 250));
    label->Gradient().SetOrientation(fgdVertical);
    label->Gradient().SetActive(true);
    auto painted = render();
    EXPECT_EQ(count(*painted, kText), 0);
    // Where the plain caption is solid, column x has the colour of strip x
    // of Width() strips.
    int checked = 0;
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x) {
            if (pixelOf(*plain, x, y) != kText) continue;
            ++checked;
            EXPECT_EQ(pixelOf(*painted, x, y), label->Gradient().StripColor(x, label->Width())) << x << "," << y;
        }
    EXPECT_GT(checked, 50);
}

// An opaque black background shows while there is a caption. With an empty caption the render
// stays white in every pixel, background included.
TEST_F(LabelFixture, AnEmptyCaptionPaintsNothing) {
    label->SetTransparent(false);
    label->Colors().SetBackground(ui::clBlack);
    EXPECT_GT(count(*render(), RGB(0, 0, 0)), 100) << "the background shows with a caption";
    label->SetCaption("");
    EXPECT_EQ(count(*render(), RGB(255, 255, 255)), label->Width() * label->Height());
}

TEST_F(LabelFixture, BufferedAndTransparentFontKeepWhatLiesUnder) {
    label->TextStyles().SetAll(fstRecessed);
    label->SetOptions(floTransparentFont);
    // Setting floTransparentFont also turns on floBufferedDraw.
    EXPECT_TRUE(label->Options() & floBufferedDraw) << "a transparent font draws buffered";
    auto painted = render();
    EXPECT_GT(count(*painted, kShadow), 5) << "the engraved edges show";
    EXPECT_EQ(count(*painted, kText), 0) << "the letters show what lies under them";
}

// The 2 × 2 tile is a checkerboard repeated from the label's origin: pixel (x, y) is yellow when x
// + y is odd. The bottom-right corner therefore follows the parity of Width() + Height().
TEST_F(LabelFixture, BackgroundTilesAndTextureFillsTheLetters) {
    ui::TBitmap tile(2, 2);
    tile.Canvas().SetPixels(0, 0, ui::clBlack);
    tile.Canvas().SetPixels(1, 0, ui::clYellow);
    tile.Canvas().SetPixels(0, 1, ui::clYellow);
    tile.Canvas().SetPixels(1, 1, ui::clBlack);
    label->SetBackground(tile);
    auto tiled = render();
    EXPECT_EQ(pixelOf(*tiled, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(pixelOf(*tiled, 3, 0), RGB(255, 255, 0));
    EXPECT_EQ(pixelOf(*tiled, label->Width() - 1, label->Height() - 1),
              (label->Width() + label->Height()) % 2 ? RGB(255, 255, 0) : RGB(0, 0, 0));

    // An empty bitmap removes the tiled background before the texture is checked.
    label->SetBackground(ui::TBitmap());
    ui::TBitmap texture(4, 4);
    graphics_test::fill(texture, ui::clLime);
    auto plain = render();
    // The texture replaces the text colour inside the letters, so every pixel that was text
    // becomes lime.
    label->SetTexture(texture);
    auto textured = render();
    int inside = 0;
    for (int y = 0; y < plain->Height(); ++y)
        for (int x = 0; x < plain->Width(); ++x)
            if (pixelOf(*plain, x, y) == kText) {
                ++inside;
                EXPECT_EQ(pixelOf(*textured, x, y), RGB(0, 255, 0)) << x << "," << y;
            }
    EXPECT_GT(inside, 50);
    EXPECT_EQ(count(*textured, kText), 0);
}

TEST_F(LabelFixture, ATexturedLabelKeepsItsTextureWhenThePointerEnters) {
    ui::TBitmap texture(4, 4);
    graphics_test::fill(texture, ui::clLime);
    label->SetTexture(texture);
    auto onScreen = [&](COLORREF colour) {
        harness::Pixels screen = f.screenOf(f.window());
        int n = 0;
        for (int y = label->Top(); y < label->Top() + label->Height(); ++y)
            for (int x = label->Left(); x < label->Left() + label->Width(); ++x)
                if (screen.at(x, y) == colour) ++n;
        return n;
    };
    // Both counts are taken on the screen, so the repaint on hover must keep the texture and not
    // fill the letters with the active colour.
    ASSERT_GT(onScreen(RGB(0, 255, 0)), 50);
    harness::mouseMove(f.window(), label->Left() + 5, label->Top() + 5);
    ASSERT_TRUE(label->IsActive());
    EXPECT_GT(onScreen(RGB(0, 255, 0)), 50) << "the letters still show the texture";
    EXPECT_EQ(onScreen(kActive), 0) << "not painted over in the active text colour";
}

// A picture control serves as the background when the label has no picture of its own. Once that
// control is destroyed, the label forgets it.
TEST_F(LabelFixture, PictureControlsServeWhenTheLabelHasNoPictureOfItsOwn) {
    auto* image = new ui::TImage(f.form);
    ui::TBitmap red(3, 3);
    graphics_test::fill(red, ui::clRed);
    image->Picture().Assign(red);
    label->SetBackgroundImage(image);
    EXPECT_EQ(pixelOf(*render(), 1, 1), RGB(255, 0, 0));
    delete image;
    EXPECT_EQ(label->BackgroundImage(), nullptr) << "a destroyed picture control is forgotten";

    auto* empty = new ui::TImage(f.form);
    // A picture control with an empty picture gives no texture and is dropped at once.
    label->SetTextureImage(empty);
    EXPECT_GT(count(*render(), kText), 20) << "an empty picture gives no texture";
    EXPECT_EQ(label->TextureImage(), nullptr) << "and is dropped";
}

// From the parent colour (100, 30, 240), the automatic shadow takes 60 from each channel, stopping
// at 0, which gives (40, 0, 180). The highlight adds 40, capped at 255, which gives (140, 70,
// 255).
TEST_F(LabelFixture, AutomaticShadowAndHighlightFollowTheParentColour) {
    f.form->SetColor(RGB(100, 30, 240));
    label->Colors().SetAutoShadow(true);
    label->Colors().SetAutoHighlight(true);
    EXPECT_EQ(label->Colors().Shadow(), RGB(40, 0, 180));
    EXPECT_EQ(label->Colors().Highlight(), RGB(140, 70, 255));
}

// Each direction must keep the ink within the label's width, and only the two vertical ones make
// it taller than wide.
TEST_F(LabelFixture, RotatedDirectionsDrawTheCaptionInsideTheLabel) {
    struct Case {
        TglLabelDir direction;
        bool tall;  // the ink is taller than wide
    };
    for (const Case& c : {Case{fldRightLeft, false}, Case{fldUpDown, true}, Case{fldDownUp, true}}) {
        label->SetDirection(c.direction);
        auto painted = render();
        const RECT box = boxOf(*painted, kText);
        EXPECT_GT(count(*painted, kText), 50) << "direction " << c.direction;
        EXPECT_EQ(box.bottom - box.top > box.right - box.left, c.tall) << "direction " << c.direction;
        EXPECT_GE(box.left, 0);
        EXPECT_LE(box.right, label->Width());
    }
}
