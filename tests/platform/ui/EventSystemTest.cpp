/*
 * Drives buttons, drags, scroll lists, swipe pages, sliders and toggles with scripted pointer
 * input and checks what reaches them. A test builds a small canvas, queues a press, move or
 * release through the fixture's helpers, lets frames run so that the input is handled, then
 * compares the results. Arrivals are gathered in the fixture's `clicks` and `log` or in local
 * vectors, so their order is checked too. Pointer positions are screen pixels from the
 * bottom-left, while boxes are placed in canvas units from their parent's centre, so the canvas
 * scale matters when numbers are changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptActions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PageSwipeView.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing::AddImage;
using testing::MakeBox;
using testing::MakeCanvas;
using testing::MakeRect;

// Writes every pointer event it gets as "<object> <event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Borrowed from the fixture. It must be set before the first event, because Write follows it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    void OnDrag(const PointerEventData&) override { Write("drag"); }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }

private:
    void Write(const char* what) { log->push_back(name() + " " + what); }
};

// A 540 x 960 screen: canvas units are half pixels, and (270, 480) is the centre.
class EventSystemTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // The engine comes up first, then the screen gets its size, then the canvas is made. Tests
        // that want one unit per pixel switch to 1080 x 1920 afterwards.
        EngineFixture::SetUp();
        Input::SetScreenSize(540, 960);
        canvas = MakeCanvas();
    }
    // Without a parent the button goes straight under the canvas, so later ones lie over earlier
    // ones. The image gives the raycast something to hit. The lambda copies the name, so a click
    // can be recorded whatever becomes of the argument.
    Button* MakeButton(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform* rect = MakeBox(name, parent ? parent : canvas->transform(), position, size);
        AddImage(rect, Color::White());
        auto* button = rect->gameObject()->AddComponent<Button>();
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Built like a button, but all recorders share one log, so events of nested objects appear in
    // the order they were sent.
    Recorder* MakeRecorder(const std::string& name, Vector2 position, Vector2 size,
                           Transform* parent = nullptr) {
        RectTransform* rect = MakeBox(name, parent ? parent : canvas->transform(), position, size);
        AddImage(rect, Color::White());
        auto* recorder = rect->gameObject()->AddComponent<Recorder>();
        recorder->log = &log;
        return recorder;
    }
    // A click is a press and a release, so it gets two frames where a single press or release gets
    // one.
    void Tap(Vector2 screen) {
        Input::ScriptClick(screen);
        Frames(2);
    }
    // The pointer stays down until Up, so a test can look at the pressed state or move in between.
    void Down(Vector2 screen) {
        Input::ScriptPointerDown(screen);
        Frames(1);
    }
    void Move(Vector2 screen) {
        Input::ScriptPointerMove(screen);
        Frames(1);
    }
    void Up() {
        Input::ScriptPointerUp();
        Frames(1);
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> clicks;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClick) {
    MakeButton("Below", {0, 0}, {400, 400});
    // In pixels Below spans x 170..370 and Above 220..420: 400 units are 200 pixels, and 100 units
    // to the right are 50.
    Button* above = MakeButton("Above", {100, 0}, {400, 400});  // later sibling: drawn over Below
    Tap({270 + 75, 480});                                       // only Above
    Tap({270 - 75, 480});                                       // only Below
    Tap({270, 480});                                            // both: the later sibling
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below", "Above"}));

    // A canvas sorted higher wins although it came first in the hierarchy.
    clicks.clear();
    Canvas* popup = MakeCanvas("Popup", 5);
    RectTransform* popupRect = MakeBox("Cover", popup->transform(), {0, 0}, {200, 200});
    AddImage(popupRect, Color::White());
    popupRect->gameObject()->AddComponent<Button>()->onClick.Subscribe([this] { clicks.push_back("Cover"); });
    Tap({270, 480});
    // The new order counts from the next tap on: at -1 the popup lies under the first canvas, and
    // Above is on top again.
    popup->sortingOrder = -1;
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Cover", "Above"}));

    // A graphic that is no raycast target lets pointers through; an invisible one takes them.
    clicks.clear();
    // Only the image stops being hit. The button itself stays enabled, yet no pointer finds it.
    above->GetComponent<Image>()->raycastTarget = false;
    Tap({270, 480});
    RectTransform* shield = MakeBox("Shield", canvas->transform(), {0, 0}, {100, 100});
    // A plain Graphic has no picture and no click handler, but it still ends the raycast. The
    // second tap therefore adds nothing, and `clicks` keeps the one entry of the tap before.
    shield->gameObject()->AddComponent<Graphic>();
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
    EXPECT_EQ(UiModule::Get().eventSystem().RaycastTop({270, 480}), shield->gameObject());
}

TEST_F(EventSystemTest, CanvasGroupsHideFromPointersOrDisableWhatIsBelowThem) {
    MakeButton("Below", {0, 0}, {400, 400});
    // The layer covers the canvas but has no graphic, so it catches no pointers itself. Its group
    // acts on the button below it in the hierarchy.
    RectTransform* layer =
        MakeRect("Layer", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* group = layer->gameObject()->AddComponent<CanvasGroup>();
    Button* above = MakeButton("Above", {0, 0}, {200, 200}, layer->transform());

    group->interactable = false;  // still in the way, but dead
    Tap({270, 480});
    EXPECT_TRUE(clicks.empty());
    // The button's own flag was never touched: the group above it is enough to disable it.
    EXPECT_FALSE(above->IsInteractable());
    EXPECT_EQ(above->state(), SelectionState::Disabled);

    // `interactable` is still false here, so this shows that the two flags work independently.
    group->blocksRaycasts = false;  // pointers pass to what is below
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));

    group->interactable = group->blocksRaycasts = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below", "Above"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedTarget) {
    // In pixels Left covers x 95..245 and Right 295..445, so 170 and 370 are their centres and 500
    // is off both.
    MakeButton("Left", {-200, 0}, {300, 300});
    Button* right = MakeButton("Right", {200, 0}, {300, 300});

    Down({170, 480});  // on Left
    EXPECT_EQ(
        EventSystem::FindHandler<IPointerClickHandler>(UiModule::Get().eventSystem().RaycastTop({170, 480}))
            ->name(),
        "Left");
    Move({370, 480});  // over Right, no drag handler anywhere
    Up();
    EXPECT_TRUE(clicks.empty());

    Down({370, 480});
    EXPECT_EQ(right->state(), SelectionState::Pressed);
    // These 130 pixels would be a drag if anything handled drags. As nothing does, the press is
    // only suspended and comes back with the pointer.
    Move({500, 480});  // off it: not pressed any more
    EXPECT_EQ(right->state(), SelectionState::Normal);
    Move({380, 470});  // back on it
    Up();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
    EXPECT_EQ(right->state(), SelectionState::Normal);  // a lifted finger hovers nothing
}

// Closes its own object the moment it is clicked, as a popup's close area might.
class CloseOnClick : public Component, public IPointerClickHandler {
public:
    // The object and this component are gone before the call returns, so the event system must not
    // use either of them afterwards.
    void OnPointerClick(const PointerEventData&) override { DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, HandlersMayDestroyWhatThePointerIsOn) {
    MakeButton("Below", {0, 0}, {400, 400});
    RectTransform* cover = MakeBox("Cover", canvas->transform(), {0, 0}, {200, 200});
    AddImage(cover, Color::White());
    cover->gameObject()->AddComponent<CloseOnClick>();
    // The cover used up this tap: Below is uncovered by it but must not get the same click.
    Tap({270, 480});
    EXPECT_TRUE(clicks.empty());
    // A button that goes away on its press (at the end of that frame): the release and the click
    // go nowhere.
    Button* flee = MakeButton("Flee", {0, 0}, {200, 200});
    // Unlike DestroyImmediate above, Destroy lets the rest of the press frame run with the object
    // still there.
    flee->onStateChanged.Subscribe([flee](SelectionState state) {
        if (state == SelectionState::Pressed) Destroy(flee->gameObject());
    });
    Down({270, 480});
    // Below is now the top target at this point, but it never got the press, so the release over
    // it is no click.
    Move({300, 480});
    Up();
    EXPECT_TRUE(clicks.empty());
    // A fresh press works again, so nothing of the lost one is left behind.
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(EventSystemTest, DragsPastTheThresholdGoToTheNearestDragHandlerAndCancelTheClick) {
    // In pixels the list is 500 wide, the item 100 and the icon 50, all with the same centre, so
    // the pointer lands on the icon.
    Recorder* list = MakeRecorder("List", {0, 0}, {1000, 1000});
    Recorder* item = MakeRecorder("Item", {0, 0}, {200, 200}, list->transform());
    // A child without handlers: its events go up to the item, drags up to the list... unless the
    // item takes drags itself.
    RectTransform* icon = MakeBox("Icon", item->transform(), {0, 0}, {100, 100});
    AddImage(icon, Color::White());

    const Vector2 centre{270, 480};
    Down(centre);
    Move(centre + Vector2(6, 0));  // inside the threshold
    Up();
    EXPECT_EQ(log, (std::vector<std::string>{"Item down", "Item up", "Item click"}));

    log.clear();
    Down(centre);
    // 12 pixels start a drag where 6 did not. This one move sends both "begin" and the first
    // "drag"; the next sends only "drag".
    Move(centre + Vector2(0, 12));
    Move(centre + Vector2(0, 30));
    Up();
    // The item's own drag handler takes it: the press stays and the release still clicks.
    EXPECT_EQ(log, (std::vector<std::string>{"Item down", "Item begin", "Item drag", "Item drag", "Item up",
                                             "Item click", "Item end"}));

    // A button inside a list: the list takes the drag and the button's press ends without a click.
    log.clear();
    DestroyImmediate(item->gameObject());
    Button* button = MakeButton("Button", {0, 0}, {200, 200}, list->transform());
    Down(centre);
    EXPECT_EQ(button->state(), SelectionState::Pressed);
    Move(centre + Vector2(0, 12));
    // Highlighted rather than Normal: 12 pixels up is still inside the button, which reaches 50
    // from its centre. Only the press has ended.
    EXPECT_EQ(button->state(), SelectionState::Highlighted);
    // Coming back to within 2 pixels of the press does not revive the click; a drag once begun
    // runs until the release.
    Move(centre + Vector2(0, 2));
    Up();
    EXPECT_TRUE(clicks.empty());
    // No "List down" or "List up": the button took the press, and the list came in only for the
    // drag.
    EXPECT_EQ(log, (std::vector<std::string>{"List begin", "List drag", "List drag", "List end"}));
}

TEST_F(EventSystemTest, ScrollListMovesItsContentWithinItsHeight) {
    Input::SetScreenSize(1080, 1920);  // one unit per pixel
    RectTransform* view = MakeBox("View", canvas->transform(), {0, 0}, {400, 600});
    AddImage(view, Color::White());
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // Without inertia the content stays where the pointer put it, so its position can be compared
    // right after a move.
    scroll->inertia = false;
    // Anchor and pivot sit on the view's top edge, so y = 0 shows the top of the content and a
    // larger y moves it up.
    RectTransform* content =
        MakeRect("Content", view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1500});
    scroll->content = content;
    Frames(1);
    // 1500 of content less 600 of view leaves 900 to scroll. The normalized position runs from 1
    // at the top to 0 at the bottom.
    EXPECT_FLOAT_EQ(scroll->scrollRange(), 900.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    Down({540, 960});
    Move({540, 1160});  // content up by 200
    // The full 200 pixels count; the drag threshold is not taken off.
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 0.01f);
    Move({540, 960 - 500});  // down past its top: held at the top
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
    Move({540, 960 + 2000});
    Up();
    EXPECT_NEAR(content->anchoredPosition.y, 900.0f, 0.01f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(EventSystemTest, SwipeViewSettlesOnTheNextPageOnlyPastItsThreshold) {
    Input::SetScreenSize(1080, 1920);
    RectTransform* view =
        MakeRect("Pages", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The clear image shows nothing, but it gives the pointer something to hit.
    AddImage(view, Color::Clear());
    auto* swipe = view->gameObject()->AddComponent<PageSwipeView>();
    RectTransform* content =
        MakeRect("Content", view->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    swipe->content = content;
    // The 1 x 1 size does not last: the view makes each page as wide as itself and the content as
    // wide as all three.
    for (int i = 0; i < 3; ++i)
        swipe->screens.emplace_back(MakeBox("Page", content->transform(), {0, 0}, {1, 1}));
    std::vector<int> pages;
    swipe->onPageChanged.Subscribe([&](int page) { pages.push_back(page); });
    Frames(2);
    EXPECT_NEAR(content->rect().width, 3 * 1080.0f, 0.01f);
    EXPECT_NEAR(swipe->screens[2]->screenRect().x, 2 * 1080.0f, 0.01f);

    // Moves in four equal steps, for example 37.5 pixels each for 150, then leaves a second for
    // the page to settle.
    auto Swipe = [&](float dx) {
        Down({540, 960});
        for (int step = 1; step <= 4; ++step) Move({540 + dx * step / 4.0f, 960});
        Up();
        Seconds(1.0f);
    };
    // A fifth of 1080 is 216, so 150 falls short and the 300 below is enough.
    Swipe(-150);  // less than a fifth of a page: back where it was
    EXPECT_EQ(swipe->currentPage(), 0);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.01f);
    Swipe(-300);
    EXPECT_EQ(swipe->currentPage(), 1);
    EXPECT_NEAR(content->anchoredPosition.x, -1080.0f, 0.01f);
    Swipe(300);
    EXPECT_EQ(swipe->currentPage(), 0);
    Swipe(600);  // nothing before the first page
    EXPECT_EQ(swipe->currentPage(), 0);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.01f);

    // Going to a page settles on real time, so it works while the game is paused.
    Time::timeScale = 0.0f;
    swipe->GoToScreen(2);
    // After a single frame the content must be on its way: no longer at 0 and not yet at -2160.
    Frames(1);
    EXPECT_LT(content->anchoredPosition.x, -1.0f);
    EXPECT_GT(content->anchoredPosition.x, -2160.0f);
    Seconds(1.5f);
    EXPECT_NEAR(content->anchoredPosition.x, -2160.0f, 0.01f);
    // Only real changes are reported. Opening on page 0, the short swipe and the swipe before the
    // first page add no entry.
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 2}));
}

TEST_F(EventSystemTest, PressTintFadesOnRealTimeWhileTheGameIsPaused) {
    Button* button = MakeButton("Button", {0, 0}, {300, 300});
    auto* image = button->GetComponent<Image>();
    // Twelve frames at sixty a second.
    button->fadeDuration = 0.2f;
    std::vector<SelectionState> states;
    button->onStateChanged.Subscribe([&](SelectionState state) { states.push_back(state); });
    Time::timeScale = 0.0f;
    Down({270, 480});
    Frames(6);  // half the fade
    // The tint runs from 1 to the pressed colour, so half-way is their mean. The tolerance leaves
    // room for a frame more or less.
    EXPECT_NEAR(image->tint.r, (1.0f + button->pressedColor.r) / 2, 0.03f);
    Frames(12);
    EXPECT_FLOAT_EQ(image->tint.r, button->pressedColor.r);
    Up();
    Frames(12);
    EXPECT_FLOAT_EQ(image->tint.r, 1.0f);
    // A finger is over the button from its press to its lift.
    EXPECT_EQ(states, (std::vector<SelectionState>{SelectionState::Highlighted, SelectionState::Pressed,
                                                   SelectionState::Highlighted, SelectionState::Normal}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));

    // A mouse moving over it highlights it, and off it ends that.
    states.clear();
    // Called directly, because the scripted pointer is a finger and hovers only while it is down.
    EventSystem& events = UiModule::Get().eventSystem();
    events.UpdateHover({270, 480});
    // Still on the button, so this adds no second Highlighted.
    events.UpdateHover({270, 470});
    events.UpdateHover({10, 10});
    EXPECT_EQ(states, (std::vector<SelectionState>{SelectionState::Highlighted, SelectionState::Normal}));
}

TEST_F(EventSystemTest, SafeAreaIsTheWholeScreenUnlessAPhoneSaysOtherwise) {
    EXPECT_EQ(Screen::safeArea(), (UiRect{0, 0, 540, 960}));
    // The top would be at 40 + 1000 = 1040, which is 80 above the screen, so the height is cut to
    // 920.
    Screen::SetSafeArea(UiRect{0, 40, 540, 1000});
    EXPECT_EQ(Screen::safeArea(), (UiRect{0, 40, 540, 920}));  // kept on the screen
    Screen::SetSafeArea(std::nullopt);
    EXPECT_EQ(Screen::safeArea(), (UiRect{0, 0, 540, 960}));
}

TEST_F(EventSystemTest, SlidersAndTogglesFollowThePointer) {
    Input::SetScreenSize(1080, 1920);
    RectTransform* bar = MakeBox("Bar", canvas->transform(), {0, 0}, {800, 60});
    AddImage(bar, Color::White());
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    RectTransform* fill = MakeRect("Fill", bar->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    Frames(1);

    // The bar spans x 140..940. 240 of its 800 pixels are 0.3, which is 3 on a range of 0 to 10.
    Down({540 - 400 + 240, 960});  // 30 % along
    Move({540 + 400 + 50, 960});   // past the end
    Up();
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    // Goes through the same rounding as a drag, but `values` stays at two entries.
    slider->SetValueWithoutNotify(2.5f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);  // rounded
    EXPECT_EQ(values.size(), 2u);

    RectTransform* box = MakeBox("Box", canvas->transform(), {0, 400}, {100, 100});
    AddImage(box, Color::White());
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    RectTransform* mark = MakeBox("Mark", box->transform(), {0, 0}, {50, 50});
    toggle->graphic = AddImage(mark, Color::Black());
    std::vector<bool> states;
    toggle->onValueChanged.Subscribe([&](bool on) { states.push_back(on); });
    // The box is 400 above the centre, at y = 1360. The toggle starts on, so the first tap turns
    // it off and hides the mark.
    Tap({540, 1360});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->GetComponent<Image>()->enabled());
    // Back on without a notice, so the second tap reports false again and no true stands between.
    toggle->SetIsOnWithoutNotify(true);
    Tap({540, 1360});
    EXPECT_EQ(states, (std::vector<bool>{false, false}));
}

TEST_F(EventSystemTest, ScriptTapsClickTheNamedButtonThroughThePointer) {
    // Returns an empty string when the tap was sent, otherwise the reason why not.
    const auto& tap = ScriptActions::tapHandler();
    ASSERT_TRUE(tap);
    Button* play = MakeButton("Play", {0, 300}, {300, 120});
    MakeButton("Quit", {0, -300}, {300, 120});
    EXPECT_EQ(tap("Play"), "");
    // The handler only queues the pointer input; the click arrives while these frames run.
    Frames(2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    EXPECT_EQ(tap("Nothing"), "no active object named \"Nothing\"");
    play->interactable = false;
    EXPECT_EQ(tap("Play"), "the button \"Play\" is not interactable");
    play->interactable = true;
    Canvas* popup = MakeCanvas("Popup", 1);
    AddImage(MakeBox("Dim", popup->transform(), {0, 0}, {1080, 1920}), Color::Black());
    // 300 units below the centre are 150 pixels, so Quit's centre is at y = 480 - 150 = 330. Dim
    // fills the screen on a higher canvas.
    EXPECT_EQ(tap("Quit"),
              "the button \"Quit\" cannot be reached at its centre (270, 330): \"Dim\" is on top");
    // Frames run once more to show that the refused taps sent no input.
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace engine
