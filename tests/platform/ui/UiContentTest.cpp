/*
 * Checks two ways in which authored content becomes interface: colour tags parsed into text runs,
 * and screen templates loaded from JSON into live objects. The parser is tested alone with a table
 * of strings. The templates are loaded as prefabs from a test content folder, instantiated and
 * given frames for layout before fields, references and screen positions are compared. A broken
 * template must raise an error that tells exactly where the bad value stands.
 */
#include <gtest/gtest.h>

#include "platform/assets/ContentError.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptActions.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageSwipeView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    const Color red{1, 0, 0, 1};
    struct Case {
        const char* source;
        std::vector<TextRun> runs;
    };
    // Eight digits carry alpha in the last two. The lambda is there because TryParseHtml writes
    // into its argument, while the constant needs a value.
    const Color gold8 = [] {
        Color c;
        Color::TryParseHtml("#FFCC0080", c);
        return c;
    }();
    // An inner tag's end brings back the outer colour, and an open tag reaches to the end of the
    // text. What is not a valid tag stays as text, together with its closing tag. Runs without
    // text are dropped and equal neighbours joined, so "x" and "y" become one run.
    const Case cases[] = {
        {"plain", {{"plain", Color::White(), false}}},
        {"a <color=#FF0000>red</color> word",
         {{"a ", Color::White(), false}, {"red", red, true}, {" word", Color::White(), false}}},
        {"<color=#FF0000>out <color=#FFCC0080>in</color> out</color>",
         {{"out ", red, true}, {"in", gold8, true}, {" out", red, true}}},
        {"<color=#FF0000>open to the end", {{"open to the end", red, true}}},
        {"stray </color> and <b>bold</b>", {{"stray </color> and <b>bold</b>", Color::White(), false}}},
        {"<color=red>named</color>", {{"<color=red>named</color>", Color::White(), false}}},
        {"<color=#FF00>short</color>", {{"<color=#FF00>short</color>", Color::White(), false}}},
        {"x<color=#FF0000></color>y", {{"xy", Color::White(), false}}},
        {"1 < 2 <color=#FF0000>", {{"1 < 2 ", Color::White(), false}}},
    };
    for (const Case& c : cases) {
        std::vector<TextRun> runs;
        RichText::Parse(c.source, runs);
        // Stops here on a different count, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.source;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.source;
            EXPECT_EQ(runs[i].colored, c.runs[i].colored) << c.source;
            // An uncoloured run is drawn in the text's own colour, so the white in the table is
            // only a filler and is not compared.
            if (runs[i].colored) {
                EXPECT_EQ(runs[i].color, c.runs[i].color) << c.source;
            }
        }
    }
    EXPECT_EQ(RichText::Strip("a <color=#FF0000>b</color> c"), "a b c");
}

class UiContentTest : public testing::EngineFixture {
protected:
    // Makes Resources::Load look in this test's own content folder.
    std::string contentDir() const override { return FixturePath("ui"); }
};

TEST_F(UiContentTest, ScreenTemplatesBuildEveryWidgetWithItsFieldsAndReferences) {
    Input::SetScreenSize(540, 960);
    auto* prefab = Resources::Load<Prefab>("UI/Screens/Sample Screen");
    ASSERT_NE(prefab, nullptr);
    GameObject* screen = Instantiate(prefab);
    Frames(2);
    auto* canvas = screen->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FLOAT_EQ(screen->GetComponent<CanvasGroup>()->alpha, 0.9f);

    Button* start = screen->transform()->Find("Start")->GetComponent<Button>();
    ASSERT_NE(start, nullptr);
    auto* image = start->GetComponent<Image>();
    // The reference must lead to this very image, not to a copy of it.
    EXPECT_EQ(start->targetGraphic.get(), image);
    EXPECT_EQ(start->pressedColor, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    // In pixels from the bottom-left, where a canvas unit is half a pixel.
    const UiRect placed = start->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(placed.x, 145.0f, 0.01f);
    EXPECT_NEAR(placed.y, 100.0f, 0.01f);
    auto* label = screen->transform()->Find("Start/Label")->GetComponent<Text>();
    // The text keeps its tags; they are not stripped on loading.
    EXPECT_EQ(label->text, "Start <color=#FFD700>now</color>");
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);

    // The swipe view opened on its second page, each page as wide as the view.
    auto* pages = screen->transform()->Find("Pages")->GetComponent<PageSwipeView>();
    ASSERT_EQ(pages->pageCount(), 2);
    EXPECT_EQ(pages->currentPage(), 1);
    // One page is 1080 units, or 540 pixels, so this shift puts the second page's left edge at x =
    // 0.
    EXPECT_NEAR(pages->content->anchoredPosition.x, -1080.0f, 0.01f);
    EXPECT_NEAR(pages->screens[1]->screenRect().x, 0.0f, 0.01f);
    EXPECT_EQ(pages->screens[1]->GetComponent<GridLayoutGroup>()->columns, 3);

    int clicks = 0;
    start->onClick.Subscribe([&] { ++clicks; });
    // Goes through the real pointer path, so it also shows that nothing in the template covers the
    // button.
    EXPECT_EQ(ScriptActions::tapHandler()("Start"), "");
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiContentTest, LoadErrorsNameTheFileAndTheJsonPointer) {
    try {
        // Load and Instantiate are both inside the try, so the error may come from either.
        Instantiate(Resources::Load<Prefab>("Broken/Bad Screen"));
        FAIL() << "a fill method that does not exist loaded";
    } catch (const ContentError& error) {
        EXPECT_NE(error.file().find("Bad Screen.json"), std::string::npos) << error.what();
        // Indexes count from 0: the second component of the second object.
        EXPECT_EQ(error.pointer(), "/objects/1/components/1/fillMethod");
        EXPECT_EQ(error.expected(), "one of: Horizontal, Vertical, Radial360");
    }
}

}  // namespace
}  // namespace engine
