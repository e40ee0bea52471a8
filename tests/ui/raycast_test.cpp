// The raycast looks only where a press could land (it skips what groups make transparent or let
// presses through, and stops at the topmost hit), yet must find exactly what a walk of every shown
// element in draw order finds: the last element drawn that takes presses at the point.
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"

#include "engine/core/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"

namespace aegis::uitest {
namespace {

// Builds canvas trees and compares, point by point, the hit from events.raycast with the one from
// raycastUiByFullWalk, which serves as the reference. Hits are compared as text, path plus a note
// when not interactable, so a failure shows both answers and a wrong interactable flag counts as a
// difference. expectSameAsFullWalk picks the points and returns how many hit, so that callers can
// reject a layout where both merely agreed on nothing. One test uses hand-built layouts, the other
// random trees.
std::string nameOf(const UiHit& hit) {
    return hit.object ? hit.object->path() + (hit.interactable ? "" : " (not interactable)") : "nothing";
}

// Members are public because the layout lambdas run in a class derived from this one and reach the
// helpers through a RaycastTest reference, which protected access would not allow.
class RaycastTest : public UiTest {
public:
    // A grid over the whole screen and the centre of every element: the raycast and the full walk
    // agree on each. Returns how many of the points hit something.
    int expectSameAsFullWalk(const std::string& layout) {
        const glm::vec2 size = screen.size();
        std::vector<glm::vec2> points;
        // 17 by 10 points with the screen's edges included; at 1280 x 720 they lie 80 and 72
        // pixels apart.
        for (int x = 0; x <= 16; ++x)
            for (int y = 0; y <= 9; ++y) points.push_back(size * glm::vec2(x / 16.0f, y / 9.0f));
        // Small elements can fall between the grid points, so their centres are tried too. An
        // element without a screen rectangle adds no point.
        for (const RectTransform* rect : engine.world().findObjectsOfType<RectTransform>(true))
            if (const auto bounds = rect->screenRect()) points.push_back(bounds->center());
        int hits = 0;
        for (const glm::vec2 point : points) {
            const UiHit expected = raycastUiByFullWalk(engine.world(), size, point);
            const UiHit found = events.raycast(point);
            // Does not stop at the first difference, so one run lists all the points of a layout
            // that disagree.
            EXPECT_EQ(nameOf(found), nameOf(expected)) << layout << ", at " << point.x << ", " << point.y;
            // Counted from the full walk, so a raycast that finds too little cannot lower the
            // count.
            hits += expected.object ? 1 : 0;
        }
        return hits;
    }

    GameObject& fullScreen(GameObject& parent, const std::string& name) {
        // With the anchors then moved to the parent's corners, zero position and size leave no
        // margin.
        GameObject& o = element(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* rt = o.getComponent<RectTransform>();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        return o;
    }
};

TEST_F(RaycastTest, FindsWhatTheFullWalkFindsInEveryKindOfLayout) {
    struct Case {
        const char* layout;
        std::function<void(RaycastTest&)> build;
    };
    const Case cases[] = {
        {"a later sibling over an earlier one and its children",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             GameObject& back = t.element(root, "Back", {0.5f, 0.5f}, {0, 0}, {600, 400});
             t.element(back, "Badge", {0.5f, 0.5f}, {0, 0}, {200, 200});
             // Overlaps Badge from 620 to 740 across. Badge is deeper in the tree but drawn
             // earlier, so depth must not decide.
             t.element(root, "Front", {0.5f, 0.5f}, {80, 0}, {200, 200});
         }},
        {"a transparent group over a subtree whose own group is opaque",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             t.fullScreen(root, "Back");
             GameObject& faded = t.element(root, "Faded", {0.5f, 0.5f}, {0, 0}, {600, 400});
             faded.addComponent<CanvasGroup>().setAlpha(0.0f);
             GameObject& inner = t.element(faded, "Inner", {0.5f, 0.5f}, {0, 0}, {300, 300});
             // An alpha of 1 below one of 0: judging by the nearest group alone would let Inner
             // take the press.
             inner.addComponent<CanvasGroup>().setAlpha(1.0f);
         }},
        {"a group letting presses through over a subtree whose own group blocks",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             t.fullScreen(root, "Back");
             GameObject& through = t.element(root, "Through", {0.5f, 0.5f}, {0, 0}, {600, 400});
             through.addComponent<CanvasGroup>().blocksRaycasts = false;
             // The same trap for blocksRaycasts: this group keeps its defaults while the one above
             // lets presses through.
             t.element(through, "Inner", {0.5f, 0.5f}, {0, 0}, {300, 300}).addComponent<CanvasGroup>();
         }},
        {"a disabled group counts for nothing, a faint one still takes presses",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             GameObject& off = t.element(root, "Off", {0.3f, 0.5f}, {0, 0}, {300, 300});
             auto& group = off.addComponent<CanvasGroup>();
             group.setAlpha(0.0f);
             group.blocksRaycasts = false;
             // The two settings before would each take Off out of the search; disabling the group
             // has to cancel both.
             group.setEnabled(false);
             // Barely visible but above zero, so a cut-off placed higher than 0.01 would lose this
             // element.
             t.element(root, "Faint", {0.7f, 0.5f}, {0, 0}, {300, 300}).addComponent<CanvasGroup>().setAlpha(0.01f);
         }},
        {"two groups on one object, the second letting presses through",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             t.fullScreen(root, "Back");
             GameObject& both = t.element(root, "Both", {0.5f, 0.5f}, {0, 0}, {400, 400});
             both.addComponent<CanvasGroup>();
             // A lookup that stops at the first group on an object would miss this one.
             both.addComponent<CanvasGroup>().blocksRaycasts = false;
         }},
        {"a group that is not interactable over a button",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             GameObject& panel = t.element(root, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 400});
             // The press still lands on the panel or button, and only the interactable flag of the
             // hit changes.
             panel.addComponent<CanvasGroup>().interactable = false;
             t.element(panel, "Button", {0.5f, 0.5f}, {0, 0}, {100, 50});
         }},
        {"hidden elements, disabled graphics, labels and a graphic destroyed this frame",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             GameObject& back = t.fullScreen(root, "Back");
             t.element(back, "Hidden", {0.2f, 0.5f}, {0, 0}, {200, 200}).setActive(false);
             t.element(root, "Dark", {0.4f, 0.5f}, {0, 0}, {200, 200}).getComponent<Image>()->setEnabled(false);
             GameObject& label = t.element(root, "Label", {0.6f, 0.5f}, {0, 0}, {200, 200}, false);
             // Keeps the default raycastTarget of a Text, while Caption below turns it on
             // explicitly.
             label.addComponent<Text>();
             GameObject& caption = t.element(root, "Caption", {0.6f, 0.2f}, {0, 0}, {200, 200}, false);
             caption.addComponent<Text>().raycastTarget = true;
             GameObject& gone = t.element(root, "Gone", {0.8f, 0.5f}, {0, 0}, {200, 200});
             // No frame runs before the raycasts, so they meet the image just as destroy leaves
             // it.
             t.engine.world().destroy(*gone.getComponent<Image>());
             GameObject& second = t.element(root, "SecondGraphic", {0.8f, 0.2f}, {0, 0}, {200, 200});
             second.getComponent<Image>()->raycastTarget = false;
             // The first image declines presses and this one does not, so looking at only one
             // graphic per object gives a wrong answer.
             second.addComponent<Image>();
         }},
        {"children outside their parent, turned and scaled elements",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             GameObject& small = t.element(root, "Small", {0.5f, 0.5f}, {0, 0}, {20, 20}, false);
             // Its centre is 300 units right of a parent only 20 wide, so skipping a subtree
             // because the point is outside the parent would lose it.
             t.element(small, "FarChild", {0.5f, 0.5f}, {300, 100}, {150, 150});
             GameObject& turned = t.element(root, "Turned", {0.3f, 0.3f}, {0, 0}, {300, 40});
             // Turned by 45 degrees, the bar fills little of its bounding rectangle, so points
             // inside the bounds can still miss it.
             turned.setLocalEulerAngles({0.0f, 0.0f, 45.0f});
             // Scaled to no width, so it must take no press even at its centre.
             t.element(root, "Flat", {0.7f, 0.3f}, {0, 0}, {300, 300}).setLocalScale({0.0f, 1.0f, 1.0f});
             t.element(root, "Doubled", {0.7f, 0.7f}, {0, 0}, {100, 100}).setLocalScale({2.0f, 2.0f, 1.0f});
         }},
        {"canvases by sort order, equal orders in the world's order",
         [](RaycastTest& t) {
             // Created out of sort order on purpose. A overlaps B and C, and C and D share order 1
             // and overlap, so their place in the world decides between them.
             t.element(t.canvas("Top", 2), "A", {0.4f, 0.5f}, {0, 0}, {300, 300});
             t.element(t.canvas("Low", -1), "B", {0.5f, 0.5f}, {0, 0}, {600, 600});
             t.element(t.canvas("MidFirst", 1), "C", {0.6f, 0.5f}, {0, 0}, {300, 300});
             t.element(t.canvas("MidSecond", 1), "D", {0.6f, 0.6f}, {0, 0}, {300, 300});
         }},
        {"a nested canvas is part of the one it is in, whatever its own sort order",
         [](RaycastTest& t) {
             GameObject& root = t.canvas("Root", 0);
             GameObject& nested = t.element(root, "Nested", {0.5f, 0.5f}, {0, 0}, {400, 400});
             // If this 5 counted, the nested canvas would rise above Other with its 1. It is drawn
             // with Root instead, so AfterNested, a later sibling, also covers part of InNested.
             nested.addComponent<Canvas>().sortOrder = 5;
             t.element(nested, "InNested", {0.5f, 0.5f}, {0, 0}, {200, 200});
             t.element(root, "AfterNested", {0.5f, 0.5f}, {50, 0}, {200, 200});
             t.element(t.canvas("Other", 1), "OtherChild", {0.5f, 0.5f}, {-50, 0}, {100, 100});
         }},
        {"a canvas below a group and one under a disabled root canvas",
         [](RaycastTest& t) {
             GameObject& holder = t.engine.world().createObject("Holder");
             // The group sits above the canvas, on an object that is no canvas itself, so a search
             // that starts at the canvas has to look upwards for groups first.
             holder.addComponent<CanvasGroup>().interactable = false;
             GameObject& held = t.engine.world().createObject("Held", &holder);
             held.addComponent<Canvas>();
             t.element(held, "HeldChild", {0.3f, 0.5f}, {0, 0}, {300, 300});
             GameObject& off = t.canvas("OffRoot", 3);
             // The inner canvas stays enabled below a disabled root with the highest sort order,
             // so both searches must agree on what that does to UnderOff.
             off.getComponent<Canvas>()->setEnabled(false);
             GameObject& inner = t.element(off, "Inner", {0.5f, 0.5f}, {0, 0}, {600, 600}, false);
             inner.addComponent<Canvas>();
             t.element(inner, "UnderOff", {0.5f, 0.5f}, {0, 0}, {300, 300});
         }},
        {"a transparent group above a canvas",
         [](RaycastTest& t) {
             GameObject& holder = t.engine.world().createObject("Holder");
             holder.addComponent<CanvasGroup>().setAlpha(0.0f);
             GameObject& held = t.engine.world().createObject("Held", &holder);
             // Sorted in front of Plain, so HeldChild would cover PlainChild if the alpha of 0
             // above the canvas were overlooked.
             held.addComponent<Canvas>().sortOrder = 1;
             t.element(held, "HeldChild", {0.5f, 0.5f}, {0, 0}, {300, 300});
             t.element(t.canvas("Plain"), "PlainChild", {0.5f, 0.5f}, {0, 0}, {400, 100});
         }},
        {"a graphic on the canvas object itself",
         [](RaycastTest& t) {
             GameObject& root = t.canvas();
             // Points beside Child can only hit the canvas object, so the search must test the
             // root's own graphic and not just its children.
             root.addComponent<Image>();
             t.element(root, "Child", {0.5f, 0.5f}, {0, 0}, {200, 200}).addComponent<CanvasGroup>().interactable =
                 false;
         }},
    };
    for (const Case& c : cases) {
        engine.world().clear();
        c.build(*this);
        // Both searches finding nothing anywhere would also count as agreement, so at least one
        // hit is required.
        EXPECT_GT(expectSameAsFullWalk(c.layout), 0) << c.layout << ": some point must hit something";
    }
}

// Trees of every mix at once: random shapes, groups, hidden parts and graphics, from fixed seeds.
TEST_F(RaycastTest, FindsWhatTheFullWalkFindsInRandomTrees) {
    // The fixed seed makes a failing tree repeatable. Every draw shifts the ones after it, so
    // adding, removing or reordering one changes the later trees.
    Random random(20261225);
    const auto chance = [&](float p) { return random.value() < p; };
    std::function<void(GameObject&, int)> grow = [&](GameObject& parent, int depth) {
        // Levels 0 to 2 get children and level 3 none. The upper bound is not included, so an
        // object has up to 4 children and a canvas at most 4 + 16 + 64 = 84 elements.
        const int count = depth >= 3 ? 0 : random.range(0, 5);
        for (int i = 0; i < count; ++i) {
            // The index keeps sibling names distinct, so a path names one object and comparing
            // paths compares objects.
            GameObject& o = engine.world().createObject("E" + std::to_string(i), &parent);
            // The rest get no rectangle of their own, though they may still carry groups, graphics
            // and children.
            if (chance(0.85f)) {
                auto& rt = o.addComponent<RectTransform>();
                rt.anchorMin = {random.value(), random.value()};
                // Half are pinned to a point. For the others the larger value is taken per axis,
                // so anchorMax never falls below anchorMin.
                rt.anchorMax = chance(0.5f) ? rt.anchorMin : glm::max(rt.anchorMin, {random.value(), random.value()});
                rt.pivot = {random.value(), random.value()};
                rt.anchoredPosition = {random.range(-200.0f, 200.0f), random.range(-200.0f, 200.0f)};
                // Negative values are meant to occur: they shrink a stretched element and can
                // leave a pinned one with less than no size.
                rt.sizeDelta = {random.range(-50.0f, 400.0f), random.range(-50.0f, 400.0f)};
            }
            if (chance(0.15f)) o.setLocalEulerAngles({0.0f, 0.0f, random.range(-90.0f, 90.0f)});
            if (chance(0.1f)) o.setLocalScale({random.range(0.0f, 2.0f), random.range(0.0f, 2.0f), 1.0f});
            if (chance(0.3f)) {
                auto& group = o.addComponent<CanvasGroup>();
                const float alphas[] = {0.0f, 0.3f, 1.0f};
                // Three values and an excluded upper bound of 3 give the indices 0 to 2:
                // transparent, faint and opaque.
                group.setAlpha(alphas[random.range(0, 3)]);
                group.blocksRaycasts = chance(0.7f);
                group.interactable = chance(0.7f);
                if (chance(0.2f)) group.setEnabled(false);
            }
            if (chance(0.6f)) {
                // The cast gives both branches the common type Graphic, which Image and Text alone
                // would not offer.
                Graphic& g = chance(0.7f) ? static_cast<Graphic&>(o.addComponent<Image>()) : o.addComponent<Text>();
                g.raycastTarget = chance(0.7f);
                if (chance(0.15f)) g.setEnabled(false);
            }
            if (chance(0.1f)) o.addComponent<Canvas>().sortOrder = random.range(-2, 3);
            grow(o, depth + 1);
            // Hidden after its subtree is built, so children that are active themselves end up
            // below an inactive parent.
            if (chance(0.12f)) o.setActive(false);
        }
    };
    int hits = 0, misses = 0, lockedHits = 0;
    for (int tree = 0; tree < 40; ++tree) {
        engine.world().clear();
        // The count, 1 to 3, is drawn once in the loop's first part; drawn in the condition it
        // would change on each pass.
        for (int i = 0, canvases = random.range(1, 4); i < canvases; ++i) {
            GameObject* holder = nullptr;
            // Now and then a canvas gets a group above it, which can lock or hide the whole of it.
            if (chance(0.2f)) {
                holder = &engine.world().createObject("Holder" + std::to_string(i));
                auto& group = holder->addComponent<CanvasGroup>();
                group.interactable = chance(0.5f);
                group.setAlpha(chance(0.3f) ? 0.0f : 1.0f);
            }
            GameObject& root = engine.world().createObject("Canvas" + std::to_string(i), holder);
            // Only -1, 0 and 1 are possible, so canvases often share an order and the world's
            // order has to settle it.
            root.addComponent<Canvas>().sortOrder = random.range(-1, 2);
            grow(root, 0);
        }
        const int treeHits = expectSameAsFullWalk("tree " + std::to_string(tree));
        hits += treeHits;
        for (const RectTransform* rect : engine.world().findObjectsOfType<RectTransform>())
            if (const auto bounds = rect->screenRect()) {
                // At an element's own centre a miss means that it takes no press there and nothing
                // else does, and a locked hit that a group forbids interaction.
                const UiHit hit = events.raycast(bounds->center());
                misses += hit.object ? 0 : 1;
                lockedHits += hit.object && !hit.interactable ? 1 : 0;
            }
    }
    // The trees must have tried every outcome for the comparison to mean anything.
    EXPECT_GT(hits, 100);
    // Guards the skipping rules: trees in which nearly every centre was hit would hardly test
    // them.
    EXPECT_GT(misses, 10);
    EXPECT_GT(lockedHits, 10);
}

}  // namespace
}  // namespace aegis::uitest
